#pragma once
// Stand-in until the campaign progression lands: the authored campaign worlds (each a file under
// content/data/worlds/), mode prefixes, bonus levels and their schedule, the spawn values the
// level builder reads, the level kinds, and the catalogue questions the game core asks,
// answered from them. It sits on the scene object "LevelsManager" beside the loaded-level registry.
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/levels/LevelRecords.h"
#include "game/levels/LevelTags.h"

class LevelsManager : public engine::Component, public LevelModes {
public:
    static engine::Handle<LevelsManager> i;

    int currentModeIndex = 0;
    std::vector<::WorldData> gameModes;
    std::vector<LevelData> bonusLevels;
    std::vector<float> bonusLevelsInjects;
    std::vector<std::string> gameModePrefixs;
    float characterSpawnBuffer = 0.5f;  // metres kept between a fighter and its wall
    std::vector<CharacterPrefabData> modeBonusLevelCharacters;  // one per campaign mode
    GeneratedLevelData generatedLevelData;
    engine::AssetRef<engine::Template> baseVsPrefab;
    PrefabData vsPrefabSpringboard, vsPrefabSpikes, vsPrefabIce;

    static LevelMode GetLevelMode(const LevelData& levelData) { return LevelTags::GetLevelMode(levelData.name); }
    static std::string GetLevelModeName(LevelMode levelMode) { return LevelTags::GetLevelModeName(levelMode); }

    static void Fields(engine::FieldList<LevelsManager>& f);

    // Versus option words (exact, case-sensitive; any other word gives the last value).
    static LevelData::ArenaSizes GetArenaSizeFromOptionString(const std::string& option);
    static CharacterData::Helmet GetHeadwareFromOptionString(const std::string& option);
    static CharacterData::Shield GetShieldFromOptionString(const std::string& option);
    static CharacterData::LeftHandWeapon GetGloveFromOptionString(const std::string& option);
    static CharacterData::RightHandWeapon GetRightHandFromOptionString(const std::string& option);
    static CharacterData::FightStyle GetFightStyleFromOptionString(const std::string& option);
    static int GetFightersCountFromOptionString(const std::string& option);
    /// "springboards" or "spikes": the piece and its copy on the other wall; else nothing.
    void AddWallsToGeneratedLevel(const std::string& option, LevelData& level) const;
    /// "ice": the ice piece; else nothing.
    void AddFloorToGeneratedLevel(const std::string& option, LevelData& level) const;
    void SetVsCharacterData(const VSPrefabOptions& options, CharacterData& characterData) const;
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
