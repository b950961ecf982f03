/*
 * Answers questions about the campaign from the authored worlds and the saved progress, and turns
 * versus option words into enum values and arena pieces. The catalogue questions reach a world
 * through WorldData, which replaces a bad mode index with an empty world, so the callers' bounds
 * checks and loops simply find nothing. The loaded arena and level come from the registry, the
 * stars from the game manager's progress rows. Those rows run parallel to the world's arenas: the
 * same arena and level index must mean the same level in both.
 */
#include "game/seams/LevelsManager.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Singleton.h"

engine::Handle<LevelsManager> LevelsManager::i;

void LevelsManager::Fields(engine::FieldList<LevelsManager>& f) {
    f("currentModeIndex", &LevelsManager::currentModeIndex)("gameModes", &LevelsManager::gameModes)(
        "bonusLevels", &LevelsManager::bonusLevels)("bonusLevelsInjects", &LevelsManager::bonusLevelsInjects)(
        "gameModePrefixs", &LevelsManager::gameModePrefixs)("characterSpawnBuffer", &LevelsManager::characterSpawnBuffer)(
        "modeBonusLevelCharacters", &LevelsManager::modeBonusLevelCharacters)(
        "generatedLevelData", &LevelsManager::generatedLevelData)("baseVsPrefab", &LevelsManager::baseVsPrefab)(
        "vsPrefabSpringboard", &LevelsManager::vsPrefabSpringboard)("vsPrefabSpikes", &LevelsManager::vsPrefabSpikes)(
        "vsPrefabIce", &LevelsManager::vsPrefabIce);
}

void LevelsManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

// Returns a reference into gameModes, or to one shared empty world when the index is out of range,
// so a caller must not keep it across a change to gameModes. Inside this class the record type has
// to be written ::WorldData, because the method of the same name hides it.
const WorldData& LevelsManager::WorldData(int modeIndex) const {
    static const ::WorldData empty;
    if (modeIndex < 0 || modeIndex >= static_cast<int>(gameModes.size())) {
        engine::LogError("LevelsManager", "no campaign mode ", modeIndex, " (", gameModes.size(), " authored)");
        return empty;
    }
    return gameModes[modeIndex];
}

// Returns a copy of the level. Without a registry both indexes fall back to 0, the first level of
// the first arena. A bad mode index logs twice: once for the mode, then again here because the
// empty world has no arenas.
LevelData LevelsManager::GetLevelData(int gameModeIndex) const {
    const ::WorldData& world = WorldData(gameModeIndex);
    LoadedLevelManager* registry = LoadedLevelManager::I();
    int a = registry ? registry->arenaIndex : 0, l = registry ? registry->levelIndex : 0;
    // The arena index must be tested before the level index, since the last test reads
    // world.arenas[a].
    if (a < 0 || a >= static_cast<int>(world.arenas.size()) || l < 0 ||
        l >= static_cast<int>(world.arenas[a].levels.size())) {
        engine::LogError("LevelsManager", "no level ", l, " in arena ", a, " of mode ", gameModeIndex);
        return {};
    }
    return world.arenas[a].levels[l];
}

// Plain arithmetic on the indexes, with no range check. With 10 levels in arena 1, arena 2 and
// level index 3 give 3 + 10 × 1 + 1 = 14. An arena index of 0 subtracts a whole arena: level index
// 3 gives -6. With fewer than two arenas the result is levelIndex + 1.
int LevelsManager::GetLevelNumberByIndexes(int gameModeIndex, int arenaIndex, int levelIndex) const {
    const ::WorldData& world = WorldData(gameModeIndex);
    int perArena = world.arenas.size() > 1 ? static_cast<int>(world.arenas[1].levels.size()) : 0;
    return levelIndex + perArena * (arenaIndex - 1) + 1;
}

int LevelsManager::GetLevelNumberFromArenaAndLevelIndex(int gameModeIndex, int arenaIndex, int levelIndex) const {
    const ::WorldData& world = WorldData(gameModeIndex);
    GameManager* game = GameManager::NullProofI();
    if (!game) return 0;
    const auto& progress = game->GetLevelProgressData(gameModeIndex);
    int count = 0;
    // Arena 0 is never numbered. Both sizes bound each loop, so progress rows that are shorter or
    // longer than the catalogue are not read past their end.
    for (size_t a = 1; a < progress.size() && a < world.arenas.size(); ++a)
        for (size_t l = 0; l < progress[a].size() && l < world.arenas[a].levels.size(); ++l) {
            // A level that awards no stars takes no number. If arena 1 has maxStars of 3, 0 and 3,
            // its level index 2 is number 2, and asking for level index 1 gives 0. The count
            // carries on from one arena into the next.
            if (world.arenas[a].levels[l].maxStars <= 0) continue;
            ++count;
            if (static_cast<int>(a) == arenaIndex && static_cast<int>(l) == levelIndex) return count;
        }
    return 0;
}

// Sums every progress row, arena 0 included, unlike the level numbering above. Without a game
// manager the answer is 0.
int LevelsManager::GetNumberOfStarsAchieved(int modeIndex) const {
    GameManager* game = GameManager::NullProofI();
    if (!game) return 0;
    int stars = 0;
    for (const auto& arena : game->GetLevelProgressData(modeIndex))
        for (const auto& level : arena) stars += level.starsAchieved;
    return stars;
}

// "medium" needs no test of its own, as it falls through to the default like any unknown word.
LevelData::ArenaSizes LevelsManager::GetArenaSizeFromOptionString(const std::string& option) {
    using S = LevelData::ArenaSizes;
    return option == "small" ? S::Small : option == "large" ? S::Large : S::Medium;
}

CharacterData::Helmet LevelsManager::GetHeadwareFromOptionString(const std::string& option) {
    using H = CharacterData::Helmet;
    return option == "helmet" ? H::oneHit : option == "helmet2hit" ? H::twoHit : H::none;
}

CharacterData::Shield LevelsManager::GetShieldFromOptionString(const std::string& option) {
    using S = CharacterData::Shield;
    return option == "woodshield" ? S::wood : option == "metalshield" ? S::metal : S::none;
}

CharacterData::LeftHandWeapon LevelsManager::GetGloveFromOptionString(const std::string& option) {
    using L = CharacterData::LeftHandWeapon;
    return option == "bat" ? L::bat : option == "boxing" ? L::glove : L::none;
}

CharacterData::RightHandWeapon LevelsManager::GetRightHandFromOptionString(const std::string& option) {
    using R = CharacterData::RightHandWeapon;
    return option == "throwingknife" ? R::throwingKnife : R::none;
}

CharacterData::FightStyle LevelsManager::GetFightStyleFromOptionString(const std::string& option) {
    using F = CharacterData::FightStyle;
    return option == "cuffed" ? F::cuffed : option == "midboss" ? F::midBoss : option == "boss" ? F::bossBrawl : F::brawl;
}

// The result is the size of one side: "2v2" gives 2, not 4, and "1v1" gives 1 through the default.
int LevelsManager::GetFightersCountFromOptionString(const std::string& option) {
    return option == "2v2" ? 2 : option == "3v3" ? 3 : 1;
}

// Appends two pieces to whatever objects the level already holds, or leaves it untouched for
// another word. Calling it twice on one level adds the pair twice.
void LevelsManager::AddWallsToGeneratedLevel(const std::string& option, LevelData& level) const {
    const PrefabData* piece = option == "springboards" ? &vsPrefabSpringboard : option == "spikes" ? &vsPrefabSpikes : nullptr;
    if (!piece) return;
    level.arenaObjects.push_back(piece->Clone());
    PrefabData other = piece->Clone();
    // The flag is set on a second clone, so the authored piece and the first copy keep their own
    // side.
    other.changeSides = true;
    level.arenaObjects.push_back(other);
}

void LevelsManager::AddFloorToGeneratedLevel(const std::string& option, LevelData& level) const {
    if (option == "ice") level.arenaObjects.push_back(vsPrefabIce.Clone());
}

// Overwrites only the fields assigned here and leaves the rest of the character as the caller set
// it. The base prefab comes from this manager, not from the options.
void LevelsManager::SetVsCharacterData(const VSPrefabOptions& options, CharacterData& characterData) const {
    characterData.basePrefab = baseVsPrefab;
    characterData.helmet = options.helmet;
    characterData.shield = options.shield;
    characterData.fightStyle = options.fightStyle;
    characterData.leftHandWeapon = options.leftHandWeapon;
    characterData.rightHandWeapon = options.rightHandWeapon;
    characterData.throwingKnifeAmount = options.throwingKnifeAmount;
}
