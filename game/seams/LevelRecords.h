#pragma once
// The level records the game core reads, until the level catalogue lands with the full ones:
// a level with the fields the round cycle and the store read, an arena, a campaign world and
// the saved per-level progress (which is complete: its one field is the stars).
#include <string>
#include <vector>

#include "engine/base/Json.h"

struct LevelProgressData {
    int starsAchieved = 0;
    static void Fields(engine::FieldList<LevelProgressData>& f) { f("starsAchieved", &LevelProgressData::starsAchieved); }
};

/// Stand-in: `name` holds what the full record keeps as its asset name (the level's tags).
struct LevelData {
    std::string name;
    int maxStars = 0;
    int maxScore = 1;
    bool noHud = false;
    static void Fields(engine::FieldList<LevelData>& f) {
        f("name", &LevelData::name)("maxStars", &LevelData::maxStars)("maxScore", &LevelData::maxScore)(
            "noHud", &LevelData::noHud);
    }
};

struct ArenaData {
    std::string arenaName;
    std::vector<LevelData> levels;
    static void Fields(engine::FieldList<ArenaData>& f) { f("arenaName", &ArenaData::arenaName)("levels", &ArenaData::levels); }
};

struct WorldData {
    std::string modeName;
    int starsToUnlock = 0;
    std::vector<ArenaData> arenas;
    static void Fields(engine::FieldList<WorldData>& f) {
        f("modeName", &WorldData::modeName)("starsToUnlock", &WorldData::starsToUnlock)("arenas", &WorldData::arenas);
    }
};

/// The per-level equipment upgrades (complete vocabulary; the rules come with the shop).
struct LevelUpgrades {
    enum class Upgrades {
        Helmet_oneHit = 0,
        Helmet_twoHit = 1,
        Shield_wood = 2,
        Shield_metal = 3,
        LeftHandWeapon_glove = 4,
        LeftHandWeapon_bat = 5,
        RightHandWeapon_throwingKnife = 6,
        RightHandWeapon_gun = 7,
    };
};
