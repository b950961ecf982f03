#pragma once
// Stand-in until the campaign catalogue lands: the authored campaign worlds, mode prefixes and
// bonus-level schedule, and the catalogue questions the game core asks, answered from them.
// It sits on the scene object "LevelsManager" beside the loaded-level registry.
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/seams/LevelRecords.h"

class LevelsManager : public engine::Component {
public:
    static engine::Handle<LevelsManager> i;

    int currentModeIndex = 0;
    std::vector<::WorldData> gameModes;
    std::vector<LevelData> bonusLevels;
    std::vector<float> bonusLevelsInjects;
    std::vector<std::string> gameModePrefixs;

    static void Fields(engine::FieldList<LevelsManager>& f);
    void Awake() override;

    /// The current world, or an empty one (logged) when the index is out of the catalogue.
    const ::WorldData& WorldData() const { return WorldData(currentModeIndex); }
    const ::WorldData& WorldData(int modeIndex) const;
    std::string GetModeName() const { return WorldData().modeName; }
    /// The level of `gameModeIndex` at the loaded-level registry's arena and level indexes.
    LevelData GetLevelData(int gameModeIndex) const;
    /// l + n × (a − 1) + 1, with n the level count of arena 1.
    int GetLevelNumberByIndexes(int gameModeIndex, int arenaIndex, int levelIndex) const;
    /// Counts levels with stars from arena 1 on, over the saved progress rows; 0 when not met.
    int GetLevelNumberFromArenaAndLevelIndex(int gameModeIndex, int arenaIndex, int levelIndex) const;
    /// Stars won in a mode, over its saved progress.
    int GetNumberOfStarsAchieved(int modeIndex) const;
};
