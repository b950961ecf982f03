#pragma once
// The level catalogue on the scene object "LevelsManager" (beside the loaded-level registry):
// the campaign modes (each a file under content/data/worlds/), the Comp modes, the bonus levels
// and their schedule, the versus and generated-level templates. It answers every question about
// progress from the saved store: which level comes next, a level's number, star totals, whether
// all levels are beaten, and when a bonus level slips in between campaign levels.
//
// Level numbers: within a mode, level 0 of arena 1 is number 1 and numbers run on through the
// arenas; arena 0 (the dojo) is outside the numbering. A level counts for stars and progress
// only when its maxStars > 0. Every walk over saved progress is bounded by both the saved rows
// and the catalogue, so a catalogue that shrank in a content update never reads past either.
//
// The working selection (arena, level, number) is filled by the SetNext... calls and copied into
// the registry by GetLevelDataFromWorkingArenaAndLevelVars.
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/control/VSPrefabs.h"
#include "game/levels/GenerationRecords.h"
#include "game/levels/LevelRecords.h"
#include "game/levels/LevelTags.h"

class LevelsManager : public engine::Component, public LevelModes {
public:
    static engine::Handle<LevelsManager> i;

    int currentModeIndex = 0;  // a campaign mode, or a Comp mode during a Comp fight
    std::vector<::WorldData> gameModes;
    std::vector<CompMode> compModes;
    float characterSpawnBuffer = 0.5f;  // metres kept between a fighter and its wall
    engine::AssetRef<engine::Template> baseVsPrefab;
    std::vector<LevelData> bonusLevels;          // handed out in this order, then again
    std::vector<float> bonusLevelsInjects;       // levels into an arena where a bonus level slips in
    std::vector<std::string> gameModePrefixs;    // per campaign mode, the prefix of its bonus keys
    std::vector<CharacterPrefabData> modeBonusLevelCharacters;  // per campaign mode, the player on bonus levels
    int workingArenaIndex = 0, workingLevelIndex = 0, workingLevelNumber = 0;
    PrefabData vsPrefabSpringboard, vsPrefabSpikes, vsPrefabIce;
    GeneratedLevelData generatedLevelData;

    static void Fields(engine::FieldList<LevelsManager>& f);
    void Awake() override;

    static LevelMode GetLevelMode(const LevelData& levelData) { return LevelTags::GetLevelMode(levelData.name); }
    static std::string GetLevelModeName(LevelMode levelMode) { return LevelTags::GetLevelModeName(levelMode); }

    // --- Catalogue -----------------------------------------------------------------------------
    /// The current world, or an empty one (logged) when the index is outside the catalogue.
    const ::WorldData& WorldData() const { return WorldData(currentModeIndex); }
    const ::WorldData& WorldData(int modeIndex) const;
    std::string GetModeName() const { return WorldData().modeName; }
    std::string GetModeName(int modeIndex) const { return WorldData(modeIndex).modeName; }
    /// The level of the current world; an empty level (logged) for indexes outside it.
    LevelData GetLevelData(int arenaIndex, int levelIndex) const;
    /// The level of `gameModeIndex` at the loaded-level registry's arena and level indexes.
    LevelData GetLevelData(int gameModeIndex) const;
    /// l + n × (a − 1) + 1, with n the level count of arena 1 (0 without one).
    int GetLevelNumberByIndexes(int gameModeIndex, int arenaIndex, int levelIndex) const;
    /// Counts levels with stars to win from arena 1 on, over the saved progress rows; the count at
    /// the given level, or 0 when the walk never meets it (also for a level with maxStars 0).
    int GetLevelNumberFromArenaAndLevelIndex(int gameModeIndex, int arenaIndex, int levelIndex) const;

    // --- Progress ------------------------------------------------------------------------------
    /// The highest arena holding a starred level; 0 or 1 (with or without the tutorial) when none.
    int GetFurthestProgressArenaIndex(int gameModeIndex, bool includeTutorial) const;
    /// Working selection = the level to play next from saved progress.
    void SetNextInProgressionWorkingArenaAndLevelVars(int gameModeIndex, bool includeTutorial);
    /// Working selection = the level after the loaded one (after a bonus level: the level it
    /// displaced); past the last level, the last level again with the loaded number.
    void SetNextInCountWorkingArenaAndLevelVars(int gameModeIndex);
    /// The working level of the current world; with the flag, first copies the working arena,
    /// level and number into the registry.
    LevelData GetLevelDataFromWorkingArenaAndLevelVars(bool setLoadedLevelManagerVars);
    /// No level with stars to win, in any arena including the dojo, is left without a star.
    bool AreAllLevelsBeaten(int gameModeIndex) const;
    /// The registry's level is the last level of the last arena of the current world.
    bool IsLoadedLevelLastLevel() const;
    int GetNumberOfStarsAchieved(int modeIndex) const;
    int GetNumberOfStarsAchievedAllModes() const;
    int GetNumberOfAchievableStars(int modeIndex) const;

    // --- Bonus levels --------------------------------------------------------------------------
    /// The mode's next bonus level number lies below `levelNumber`; never with no bonus levels.
    bool IsInjectBonusLevelNeeded(int gameModeIndex, int levelNumber) const;
    /// The same for the registry's level number.
    bool IsInjectBonusLevelNeeded(int gameModeIndex) const;
    /// The bonus level to play now; advances the schedule and saves it.
    LevelData InjectBonusLevel(int gameModeIndex);
    /// Advances the mode's schedule in the store's memory (unsaved): the next inject distance and
    /// bonus level, both wrapping, and the next bonus level number counted from the registry's
    /// arena (the next arena once the distances wrap). False (logged) when nothing can advance.
    static bool CalculateNextBonusLevelSettings(int gameModeIndex);

    // --- Versus option words (exact, case-sensitive; any other word gives the last value) -------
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

private:
    /// The mode's bonus-key prefix; nullptr (logged) for a mode without one.
    const std::string* Prefix(int gameModeIndex) const;
    /// Saved stars of a level; 0 where the saved rows hold no such level.
    static int StarsAchieved(int gameModeIndex, int arenaIndex, int levelIndex);
};
