/*
 * Keeps the catalogue of modes, arenas and levels and combines it with saved stars to tell which
 * level comes next, how far a player has got and when a bonus level is due. Catalogue look-ups
 * check their indexes and fall back to empty data with a logged error. The SetNext methods leave
 * their answer in the working arena, level and number, so one of them must run before
 * GetLevelDataFromWorkingArenaAndLevelVars fetches that level. Arena 0 lies outside the level
 * numbering, which starts at arena 1. Bonus levels rotate on a schedule kept in the game's
 * settings under a prefix for each mode.
 */
#include "game/levels/LevelsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"

namespace {
constexpr const char* kLog = "LevelsManager";

// Makes sizes signed, so that size - 1 is -1 for an empty list and negative indexes compare
// correctly.
int Count(size_t n) { return static_cast<int>(n); }

/// Levels per counted arena: the level count of arena 1 (0 without one).
int LevelsPerArena(const WorldData& world) { return world.arenas.size() > 1 ? Count(world.arenas[1].levels.size()) : 0; }

// The pointer leads into the given world, so it is good only while that catalogue stays unchanged.
// Null means that either index is out of range.
const LevelData* FindLevel(const WorldData& world, int arenaIndex, int levelIndex) {
    if (arenaIndex < 0 || arenaIndex >= Count(world.arenas.size())) return nullptr;
    const auto& levels = world.arenas[arenaIndex].levels;
    if (levelIndex < 0 || levelIndex >= Count(levels.size())) return nullptr;
    return &levels[levelIndex];
}

/// The saved progress rows of a mode; empty without the hub.
using LevelProgressList = SavedStore::LevelProgressList;

const LevelProgressList& Progress(int modeIndex) {
    static const LevelProgressList none;
    GameManager* game = GameManager::NullProofI();
    return game ? game->GetLevelProgressData(modeIndex) : none;
}

/// Calls visit(arena, level, data, stars) for every level held by both the catalogue and the
/// saved rows, arena by arena from `firstArena`.
template <class Visit>
void ForEachSavedLevel(const WorldData& world, int modeIndex, int firstArena, Visit visit) {
    // Both levels of the walk stop at the shorter side, so a save made for a larger or smaller
    // catalogue cannot overrun: 3 saved arenas against 5 authored visit arenas 0 to 2. The visitor
    // cannot end the walk early.
    const LevelProgressList& progress = Progress(modeIndex);
    int arenas = Count(std::min(progress.size(), world.arenas.size()));
    for (int a = std::max(firstArena, 0); a < arenas; ++a) {
        int levels = Count(std::min(progress[a].size(), world.arenas[a].levels.size()));
        for (int l = 0; l < levels; ++l) visit(a, l, world.arenas[a].levels[l], progress[a][l].starsAchieved);
    }
}
}  // namespace

engine::Handle<LevelsManager> LevelsManager::i;

// The working arena, level and number are not bound here; the SetNext methods compute them.
void LevelsManager::Fields(engine::FieldList<LevelsManager>& f) {
    f("currentModeIndex", &LevelsManager::currentModeIndex)("gameModes", &LevelsManager::gameModes)(
        "compModes", &LevelsManager::compModes)("characterSpawnBuffer", &LevelsManager::characterSpawnBuffer)(
        "baseVsPrefab", &LevelsManager::baseVsPrefab)("bonusLevels", &LevelsManager::bonusLevels)(
        "bonusLevelsInjects", &LevelsManager::bonusLevelsInjects)("gameModePrefixs", &LevelsManager::gameModePrefixs)(
        "modeBonusLevelCharacters", &LevelsManager::modeBonusLevelCharacters)(
        "vsPrefabSpringboard", &LevelsManager::vsPrefabSpringboard)("vsPrefabSpikes", &LevelsManager::vsPrefabSpikes)(
        "vsPrefabIce", &LevelsManager::vsPrefabIce)("generatedLevelData", &LevelsManager::generatedLevelData);
}

void LevelsManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

// --- Catalogue -------------------------------------------------------------------------------

const WorldData& LevelsManager::WorldData(int modeIndex) const {
    // A reference is returned, so the fallback must outlive the call. The leading :: is needed
    // because the method's name hides the type's inside the class.
    static const ::WorldData empty;
    if (modeIndex < 0 || modeIndex >= Count(gameModes.size())) {
        engine::LogError(kLog, "no campaign mode ", modeIndex, " (", gameModes.size(), " authored)");
        return empty;
    }
    return gameModes[modeIndex];
}

LevelData LevelsManager::GetLevelData(int arenaIndex, int levelIndex) const {
    if (const LevelData* level = FindLevel(WorldData(), arenaIndex, levelIndex)) return *level;
    engine::LogError(kLog, "no level ", levelIndex, " in arena ", arenaIndex, " of mode ", currentModeIndex);
    return {};
}

// Takes the mode from the caller but the place from the registry; without a registry it looks up
// arena 0, level 0.
LevelData LevelsManager::GetLevelData(int gameModeIndex) const {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    int a = registry ? registry->arenaIndex : 0, l = registry ? registry->levelIndex : 0;
    if (const LevelData* level = FindLevel(WorldData(gameModeIndex), a, l)) return *level;
    engine::LogError(kLog, "no level ", l, " in arena ", a, " of mode ", gameModeIndex);
    return {};
}

// Counts from 1 at the first level of arena 1 and takes each arena to be as long as arena 1. With
// 10 levels to an arena, arena 2, level index 3 gives 3 + 10 * 1 + 1 = 14. Levels without stars
// count as well.
int LevelsManager::GetLevelNumberByIndexes(int gameModeIndex, int arenaIndex, int levelIndex) const {
    return levelIndex + LevelsPerArena(WorldData(gameModeIndex)) * (arenaIndex - 1) + 1;
}

// Counts only levels that can earn stars and have a saved row. If arena 1 has maxStars 3, 0, 3,
// level index 2 is number 2 here but 3 by GetLevelNumberByIndexes. The result is 0 when the level
// is not among them.
int LevelsManager::GetLevelNumberFromArenaAndLevelIndex(int gameModeIndex, int arenaIndex, int levelIndex) const {
    int count = 0, found = 0;
    ForEachSavedLevel(WorldData(gameModeIndex), gameModeIndex, 1, [&](int a, int l, const LevelData& level, int) {
        // The walk goes on after the match, so found keeps later levels from being counted.
        if (found || level.maxStars <= 0) return;
        ++count;
        if (a == arenaIndex && l == levelIndex) found = count;
    });
    return found;
}

// --- Progress --------------------------------------------------------------------------------

int LevelsManager::StarsAchieved(int gameModeIndex, int arenaIndex, int levelIndex) {
    const LevelProgressList& progress = Progress(gameModeIndex);
    if (arenaIndex < 0 || arenaIndex >= Count(progress.size())) return 0;
    if (levelIndex < 0 || levelIndex >= Count(progress[arenaIndex].size())) return 0;
    return progress[arenaIndex][levelIndex].starsAchieved;
}

// The starting value is the answer when nothing has been starred: arena 0 if the tutorial counts,
// else arena 1. Arenas are visited in rising order, so the last one with a star wins.
int LevelsManager::GetFurthestProgressArenaIndex(int gameModeIndex, bool includeTutorial) const {
    int furthest = gameModeIndex <= 0 && includeTutorial ? 0 : 1;
    int firstArena = gameModeIndex == 0 && !includeTutorial ? 1 : 0;
    ForEachSavedLevel(WorldData(gameModeIndex), gameModeIndex, firstArena, [&](int a, int, const LevelData& level, int stars) {
        if (level.maxStars > 0 && stars >= 1) furthest = a;
    });
    return furthest;
}

// Picks the level after the furthest beaten one. The tutorial and then the first level of arena 1
// come first while they have no star; after that, the search starts from the last starred level in
// the furthest arena, so unbeaten levels before it are passed over.
void LevelsManager::SetNextInProgressionWorkingArenaAndLevelVars(int gameModeIndex, bool includeTutorial) {
    auto setWorking = [this](int a, int l, int number) {
        workingArenaIndex = a;
        workingLevelIndex = l;
        workingLevelNumber = number;
    };
    if (gameModeIndex == 0 && includeTutorial && StarsAchieved(0, 0, 0) < 1) return setWorking(0, 0, 0);
    if (StarsAchieved(gameModeIndex, 1, 0) < 1) return setWorking(1, 0, 1);

    const ::WorldData& world = WorldData(gameModeIndex);
    int a = GetFurthestProgressArenaIndex(gameModeIndex, includeTutorial);
    // Walked arenas are always within the catalogue, so this catches the starting value when the
    // world has too few arenas for it.
    if (a >= Count(world.arenas.size())) {
        engine::LogError(kLog, "saved progress of mode ", gameModeIndex, " reaches arena ", a, " past the catalogue");
        return setWorking(1, 0, 1);
    }
    int last = -1;
    const auto& levels = world.arenas[a].levels;
    for (int l = 0; l < Count(levels.size()); ++l)
        if (levels[l].maxStars > 0 && StarsAchieved(gameModeIndex, a, l) >= 1) last = l;
    // From here l steps past the last beaten level. With 10 levels in each arena and index 3 of
    // arena 2 beaten, the result is index 4, number 15. With index 9 beaten it is arena 3, index
    // 0, number 21. In the last arena it stays on the final level.
    int l = std::max(last, 0);
    int lastArena = Count(world.arenas.size()) - 1;
    if (l < Count(levels.size()) - 1) ++l;
    else if (a == lastArena) l = Count(world.arenas[lastArena].levels.size()) - 1;
    else ++a, l = 0;
    setWorking(a, l, GetLevelNumberByIndexes(gameModeIndex, a, l));
}

// Moves on by level number whatever the stars, unlike the progression method above.
void LevelsManager::SetNextInCountWorkingArenaAndLevelVars(int gameModeIndex) {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) {
        engine::LogError(kLog, "no loaded-level registry: the next level is unknown");
        return;
    }
    const ::WorldData& world = WorldData(gameModeIndex);
    bool afterBonus = registry->levelType == LoadedLevelManager::LevelType::bonus;
    // A bonus level uses up no number: after one, the registry's number is still that of the level
    // to play next.
    int n = registry->levelNumber + (afterBonus ? 0 : 1);
    int c = LevelsPerArena(world);
    // Rounding up finds the arena: with c = 10, n = 10 gives arena 1, index 9, and n = 11 gives
    // arena 2, index 0. The division is done in double because an integer one would round down
    // first. An arena 1 without levels gives -1, which avoids dividing by zero and fails the
    // look-up.
    int a = c > 0 ? static_cast<int>(std::ceil(static_cast<double>(n) / c)) : -1;
    int l = n - 1 - c * (a - 1);
    // a >= 1 keeps arena 0 out, which FindLevel alone would accept.
    if (FindLevel(world, a, l) && a >= 1) {
        workingArenaIndex = a;
        workingLevelIndex = l;
        workingLevelNumber = n;
        return;
    }
    // Past the end, the last level of the last arena is offered again and the number does not
    // advance.
    workingArenaIndex = std::max(Count(world.arenas.size()) - 1, 0);
    workingLevelIndex = world.arenas.empty() ? 0 : std::max(Count(world.arenas.back().levels.size()) - 1, 0);
    workingLevelNumber = registry->levelNumber;
}

// With the flag set, the registry moves to the working level before the data is fetched. The
// look-up takes no mode, so the mode given to the SetNext method is not carried over.
LevelData LevelsManager::GetLevelDataFromWorkingArenaAndLevelVars(bool setLoadedLevelManagerVars) {
    if (LoadedLevelManager* registry = LoadedLevelManager::I(); registry && setLoadedLevelManagerVars) {
        registry->arenaIndex = workingArenaIndex;
        registry->levelIndex = workingLevelIndex;
        registry->levelNumber = workingLevelNumber;
    }
    return GetLevelData(workingArenaIndex, workingLevelIndex);
}

// Walks the whole catalogue and not just the saved rows, so a level that was never saved counts as
// unbeaten. Levels without stars are ignored, and an empty world counts as beaten.
bool LevelsManager::AreAllLevelsBeaten(int gameModeIndex) const {
    const ::WorldData& world = WorldData(gameModeIndex);
    for (int a = 0; a < Count(world.arenas.size()); ++a)
        for (int l = 0; l < Count(world.arenas[a].levels.size()); ++l)
            if (world.arenas[a].levels[l].maxStars > 0 && StarsAchieved(gameModeIndex, a, l) <= 0) return false;
    return true;
}

// Compares indexes only, so stars play no part; false without a registry or arenas.
bool LevelsManager::IsLoadedLevelLastLevel() const {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    const auto& arenas = WorldData().arenas;
    if (!registry || arenas.empty() || registry->arenaIndex != Count(arenas.size()) - 1) return false;
    return registry->levelIndex == Count(arenas.back().levels.size()) - 1;
}

int LevelsManager::GetNumberOfStarsAchieved(int modeIndex) const {
    int stars = 0;
    ForEachSavedLevel(WorldData(modeIndex), modeIndex, 0, [&](int, int, const LevelData& level, int achieved) {
        if (level.maxStars > 0) stars += achieved;
    });
    return stars;
}

int LevelsManager::GetNumberOfStarsAchievedAllModes() const {
    int stars = 0;
    for (int m = 0; m < Count(gameModes.size()); ++m) stars += GetNumberOfStarsAchieved(m);
    return stars;
}

// Uses the catalogue alone, so unsaved levels count too; a negative maxStars adds nothing.
int LevelsManager::GetNumberOfAchievableStars(int modeIndex) const {
    int stars = 0;
    for (const ArenaData& arena : WorldData(modeIndex).arenas)
        for (const LevelData& level : arena.levels) stars += std::max(level.maxStars, 0);
    return stars;
}

// --- Bonus levels ----------------------------------------------------------------------------

const std::string* LevelsManager::Prefix(int gameModeIndex) const {
    // Null means that the mode has no prefix, and callers must stop there, since the settings keys
    // are built from it.
    if (gameModeIndex >= 0 && gameModeIndex < Count(gameModePrefixs.size())) return &gameModePrefixs[gameModeIndex];
    engine::LogError(kLog, "no bonus-key prefix for mode ", gameModeIndex, " (", gameModePrefixs.size(), " authored)");
    return nullptr;
}

bool LevelsManager::IsInjectBonusLevelNeeded(int gameModeIndex, int levelNumber) const {
    const std::string* prefix = Prefix(gameModeIndex);
    GameManager* game = GameManager::NullProofI();
    if (!prefix || !game || bonusLevels.empty() || bonusLevelsInjects.empty()) return false;
    // The threshold is strict: at 18 a bonus is first due at level 19.
    return game->floatSettings[*prefix + "nextBonusLevel"] < static_cast<float>(levelNumber);
}

bool LevelsManager::IsInjectBonusLevelNeeded(int gameModeIndex) const {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    return registry && IsInjectBonusLevelNeeded(gameModeIndex, registry->levelNumber);
}

// Hands out the current bonus level and moves the schedule on, so each call changes the settings.
// The level is copied before the index advances, and it is returned even if the schedule cannot
// advance; only a successful step is saved.
LevelData LevelsManager::InjectBonusLevel(int gameModeIndex) {
    const std::string* prefix = Prefix(gameModeIndex);
    GameManager* game = GameManager::NullProofI();
    if (!prefix || !game || bonusLevels.empty()) {
        engine::LogError(kLog, "no bonus level to hand out for mode ", gameModeIndex);
        return {};
    }
    // A saved index past a shrunk bonus list starts the rotation again.
    int index = game->intSettings[*prefix + "bonusLevelIndex"];
    LevelData level = bonusLevels[index >= 0 && index < Count(bonusLevels.size()) ? index : 0];
    if (CalculateNextBonusLevelSettings(gameModeIndex)) game->SaveBonusLevelSettings(gameModeIndex);
    return level;
}

// Advances both rotations and sets the next threshold in the settings. It does not save them: that
// is left to the caller, as in InjectBonusLevel.
bool LevelsManager::CalculateNextBonusLevelSettings(int gameModeIndex) {
    LevelsManager* self = i.Get();
    GameManager* game = GameManager::NullProofI();
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    const std::string* prefix = self ? self->Prefix(gameModeIndex) : nullptr;
    if (!prefix || !game || !registry || self->bonusLevels.empty() || self->bonusLevelsInjects.empty()) {
        engine::LogError(kLog, "the bonus schedule of mode ", gameModeIndex, " cannot advance: no catalogue, store, "
                         "registry or bonus levels");
        return false;
    }
    int& inject = game->intSettings[*prefix + "bonusInjectIndex"];
    int& bonus = game->intSettings[*prefix + "bonusLevelIndex"];
    inject = Quor::Utils::WrapIntInRange(inject + 1, 0, Count(self->bonusLevelsInjects.size()) - 1);
    bonus = Quor::Utils::WrapIntInRange(bonus + 1, 0, Count(self->bonusLevels.size()) - 1);
    // Index 0 after the step means that the inject list has started over, so the threshold moves
    // to the next arena. With 10 levels to an arena, arena 2 and injects 4 and 8, stepping to
    // index 1 gives 11 - 1 + 8 = 18; the step after that, still in arena 2, gives 21 - 1 + 4 = 24.
    int baseArena = registry->arenaIndex + (inject == 0 ? 1 : 0);
    game->floatSettings[*prefix + "nextBonusLevel"] =
        static_cast<float>(self->GetLevelNumberByIndexes(gameModeIndex, baseArena, 0) - 1) + self->bonusLevelsInjects[inject];
    return true;
}
