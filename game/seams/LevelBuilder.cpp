/*
 * Records the arena and level in the loaded-level registry, then reports the build finished from a
 * zero-delay tween call, so the caller's own code completes before the game manager moves on.
 */
#include "game/seams/LevelBuilder.h"

#include "engine/tween/TweenSystem.h"
#include "game/core/LoadedLevelManager.h"
#include "game/seams/LevelsManager.h"

void LevelBuilder::BuildLevel(const ArenaData& arenaData, const LevelData& levelData,
                              GameManager::FSMTransitionTo transitionTo, LevelBuildType levelBuildType, bool, bool) {
    if (LoadedLevelManager* registry = LoadedLevelManager::I()) {
        registry->arenaData = arenaData;
        registry->levelData = levelData;
    }
    // The callback captures only the two enum values, because the arena and level references may
    // be gone when it fires; the game manager is looked up again then.
    engine::Tweens().DelayedCall(0, [levelBuildType, transitionTo] {
        if (GameManager* game = GameManager::NullProofI()) game->BuildingLevelFinishedActions(levelBuildType, transitionTo);
    });
}

void LevelBuilder::BuildingLevel(const LevelData& levelData, GameManager::FSMTransitionTo transitionTo) {
    ArenaData arena;
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (LevelsManager::i && registry) {
        const auto& arenas = LevelsManager::i->WorldData().arenas;
        // An index outside the catalogue leaves the arena default, and the level is still built.
        if (registry->arenaIndex >= 0 && registry->arenaIndex < static_cast<int>(arenas.size()))
            arena = arenas[registry->arenaIndex];
    }
    BuildLevel(arena, levelData, transitionTo, LevelBuildType::normal, false, false);
}
