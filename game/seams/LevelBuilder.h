#pragma once
// Stand-in until the level builder lands: a build records the arena and level in the
// loaded-level registry and finishes on the next frame's tween phase by calling
// GameManager::BuildingLevelFinishedActions, as the real build does at its end. No scenery
// or fighters are made.
#include "game/core/GameManager.h"
#include "game/seams/LevelRecords.h"

class LevelBuilder : public LevelBuildTypes {
public:
    static void BuildLevel(const ArenaData& arenaData, const LevelData& levelData,
                           GameManager::FSMTransitionTo transitionTo, LevelBuildType levelBuildType,
                           bool createTeamOnePrefab, bool swapTeams);
    /// Stand-in for the level-build glue of the hub: builds `levelData` in the current mode's
    /// arena at the registry's arena index, as a normal build.
    static void BuildingLevel(const LevelData& levelData, GameManager::FSMTransitionTo transitionTo);
};
