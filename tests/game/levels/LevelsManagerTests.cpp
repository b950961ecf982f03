/*
 * Runs the campaign bookkeeping of LevelsManager on a small catalogue whose numbers can be worked
 * out by hand. The fixture swaps that catalogue into modes 0 and 1 and gives the saved progress
 * the same shape; the tests then set stars or the registry's loaded level and read back the
 * working selection, the totals or the bonus schedule. Progress, settings and registry are live
 * game state shared with the manager, so each test sets what it depends on before it asks. The
 * last test needs no game and checks the daily seed by itself.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/levels/DailySeed.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/Mode.h"
#include "tests/game/core/GameWorld.h"

namespace {
constexpr int kArenas = 4;          // the dojo and three counted arenas
constexpr int kLevelsPerArena = 10;

/// The Game scene after start-up, with campaign modes 0 and 1 swapped for a catalogue of a dojo
/// (one tutorial level worth one star) and three arenas of ten three-star levels, and a
/// fresh progress list of that shape.
using LevelProgressList = SavedStore::LevelProgressList;

/// The catalogue's working selection.
struct Working {
    // arena and level count from 0, number from 1 across the counted arenas: arena 3, level 9 is
    // number (3 - 1) * 10 + 9 + 1 = 30. The dojo has number 0.
    int arena, level, number;
    bool operator==(const Working&) const = default;
};

// GoogleTest uses this to print a selection when a comparison fails, in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Working& w) {
    return out << "(arena " << w.arena << ", level " << w.level << ", number " << w.number << ")";
}

class Campaign : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start("Game");
        run.Seconds(2);
        ASSERT_NE(LevelsManager::i.Get(), nullptr);
        levels = LevelsManager::i.Get();
        WorldData world;
        world.modeName = "Test";
        world.arenas.resize(kArenas);
        world.arenas[0].levels.resize(1);
        world.arenas[0].levels[0].maxStars = 1;
        // The loop starts at 1 because arena 0 is the dojo. The counted levels are given a name
        // only; their three stars are the default of maxStars.
        for (int a = 1; a < kArenas; ++a) {
            world.arenas[a].levels.resize(kLevelsPerArena);
            for (int l = 0; l < kLevelsPerArena; ++l) world.arenas[a].levels[l].name = "L" + std::to_string(a) + "-" + std::to_string(l);
        }
        // Both modes get their own copy, so a test can change one without the other. The later
        // modes keep what the scene gave them.
        levels->gameModes.at(0) = world;
        levels->gameModes.at(1) = world;
        // This has to follow the swap, since the rows take their shape from gameModes.
        ResetProgress();
    }
    void ResetProgress() {
        for (int m : {0, 1}) Progress(m) = Rows(levels->gameModes[m]);
    }
    // One row is made for each arena and one default entry for each level, here of lengths 1, 10,
    // 10 and 10.
    static LevelProgressList Rows(const WorldData& world) {
        LevelProgressList rows(world.arenas.size());
        for (size_t a = 0; a < rows.size(); ++a) rows[a].resize(world.arenas[a].levels.size());
        return rows;
    }
    // The reference leads into the game's own progress, so what a test writes through it is what
    // the manager reads.
    LevelProgressList& Progress(int mode) { return run.game().GetLevelProgressData(mode); }
    /// Stars on the tutorial and on every counted level up to number `upTo` of mode 0.
    void StarsUpTo(int upTo) {
        Progress(0)[0][0].starsAchieved = 1;
        // Turns a number from 1 on into indexes: number 15 becomes arena 1 + 14 / 10 = 2 and level
        // 14 % 10 = 4.
        for (int n = 1; n <= upTo; ++n) Progress(0)[1 + (n - 1) / kLevelsPerArena][(n - 1) % kLevelsPerArena].starsAchieved = 2;
    }
    Working Selection() const { return {levels->workingArenaIndex, levels->workingLevelIndex, levels->workingLevelNumber}; }

    GameWorld run;
    LevelsManager* levels = nullptr;
};

TEST_F(Campaign, NextInProgressionFollowsTheFurthestStar) {
    struct Case {
        const char* what;
        int mode;
        int tutorialStars;
        int starsUpTo;  // counted levels of mode 0 starred from number 1 on
        bool includeTutorial;
        Working expected;
    };
    // With stars up to number 5 the last starred level has index 4, so index 5, number 6, is next.
    // Number 20 closes arena 2 and leads to arena 3, number 21, while after 30 the selection stays
    // on the last level. Mode 1 starts at number 1 even when the tutorial is asked for.
    const Case cases[] = {
        {"fresh profile with the tutorial", 0, 0, 0, true, {0, 0, 0}},
        {"fresh profile without the tutorial", 0, 0, 0, false, {1, 0, 1}},
        {"a fresh other mode", 1, 0, 0, true, {1, 0, 1}},
        {"after the tutorial star", 0, 1, 0, true, {1, 0, 1}},
        {"inside an arena", 0, 1, 5, true, {1, 5, 6}},
        {"the last level of a middle arena", 0, 1, 20, true, {3, 0, 21}},
        {"the last level of the last arena", 0, 1, 30, true, {3, 9, 30}},
    };
    for (const Case& c : cases) {
        ResetProgress();
        StarsUpTo(c.starsUpTo);
        // This must come after StarsUpTo, which gives the tutorial a star in any case and would
        // undo a 0 written before it.
        Progress(0)[0][0].starsAchieved = c.tutorialStars;
        levels->SetNextInProgressionWorkingArenaAndLevelVars(c.mode, c.includeTutorial);
        EXPECT_EQ(Selection(), c.expected) << c.what;
    }
}

TEST_F(Campaign, NextInCountFollowsTheLoadedLevel) {
    using Type = LoadedLevelManager::LevelType;
    struct Case {
        const char* what;
        int loadedNumber;
        Type type;
        Working expected;
    };
    // Here the loaded level decides and not the stars. A normal level 5 leads to 6, but a bonus
    // level loaded under number 6 leads to 6 itself, because the bonus was played in its place.
    const Case cases[] = {
        {"inside an arena", 5, Type::normal, {1, 5, 6}},
        {"the last level of an arena", 10, Type::normal, {2, 0, 11}},
        {"after a bonus level, the level it displaced", 6, Type::bonus, {1, 5, 6}},
        {"past the last level: the last level again", 30, Type::normal, {3, 9, 30}},
    };
    for (const Case& c : cases) {
        run.registry().levelNumber = c.loadedNumber;
        run.registry().levelType = c.type;
        levels->SetNextInCountWorkingArenaAndLevelVars(0);
        EXPECT_EQ(Selection(), c.expected) << c.what;
    }
    // The last case of the loop has left the selection at arena 3, level 9, number 30, and these
    // are the values the registry must now take over.
    levels->GetLevelDataFromWorkingArenaAndLevelVars(true);
    EXPECT_EQ(run.registry().arenaIndex, 3);
    EXPECT_EQ(run.registry().levelIndex, 9);
    EXPECT_EQ(run.registry().levelNumber, 30);
}

TEST_F(Campaign, NumbersCountOnlyLevelsWithStarsToWin) {
    levels->gameModes[0].arenas[1].levels[2].maxStars = 0;
    // This one counts by position alone: ten levels of arena 1, then index 3 plus one, gives 14.
    // The other method leaves out the level without stars and answers 0 for that level itself.
    EXPECT_EQ(levels->GetLevelNumberByIndexes(0, 2, 3), 14);
    EXPECT_EQ(levels->GetLevelNumberFromArenaAndLevelIndex(0, 2, 3), 13);  // one level before it awards none
    EXPECT_EQ(levels->GetLevelNumberFromArenaAndLevelIndex(0, 1, 2), 0);
    EXPECT_EQ(levels->GetLevelNumberFromArenaAndLevelIndex(0, 0, 0), 0);  // the dojo is outside the numbering
}

TEST_F(Campaign, StarTotalsAndBeatenCountOnlyLevelsBothSavedAndInTheCatalogue) {
    // With 29 of the 30 counted levels starred, a single missing level has to be enough for "not
    // beaten".
    StarsUpTo(29);
    EXPECT_FALSE(levels->AreAllLevelsBeaten(0));
    StarsUpTo(30);
    EXPECT_TRUE(levels->AreAllLevelsBeaten(0));
    EXPECT_EQ(levels->GetNumberOfAchievableStars(0), 1 + 30 * 3);
    EXPECT_EQ(levels->GetNumberOfStarsAchieved(0), 1 + 30 * 2);

    // Rows saved before the catalogue shrank: longer than it, in arenas and in levels.
    levels->gameModes[0].arenas.pop_back();
    // Arena 3 is gone and arena 2 is cut to four levels, so 10 + 4 = 14 counted levels remain,
    // each with the two stars saved earlier.
    levels->gameModes[0].arenas[2].levels.resize(4);
    // This adds a fifth row of twelve three-star entries for an arena the catalogue does not have,
    // and none of those 36 stars may be counted.
    Progress(0).emplace_back(12, LevelProgressData{3});
    EXPECT_EQ(levels->GetNumberOfStarsAchieved(0), 1 + 14 * 2);
    // Stars are still saved for arenas 3 and 4, but the answer has to stop at the last arena that
    // the catalogue holds.
    EXPECT_EQ(levels->GetFurthestProgressArenaIndex(0, true), 2);
    // Mode 1 has no stars and is left out of the sum; modes 2 and 3 come from the scene, so their
    // totals are asked for instead of written down.
    EXPECT_EQ(levels->GetNumberOfStarsAchievedAllModes(), 1 + 14 * 2 + levels->GetNumberOfStarsAchieved(2) +
                                                              levels->GetNumberOfStarsAchieved(3));
}

TEST_F(Campaign, IsLoadedLevelLastLevelOnlyAtTheEndOfTheLastArena) {
    levels->currentModeIndex = 0;
    // Both indexes must be the last ones. The two checks that follow each move one of them back,
    // first the level and then the arena.
    run.registry().arenaIndex = 3;
    run.registry().levelIndex = 9;
    EXPECT_TRUE(levels->IsLoadedLevelLastLevel());
    run.registry().levelIndex = 8;
    EXPECT_FALSE(levels->IsLoadedLevelLastLevel());
    run.registry().arenaIndex = 2;
    run.registry().levelIndex = 9;
    EXPECT_FALSE(levels->IsLoadedLevelLastLevel());
}

// Inject distances 4 and 8, three bonus levels, ten levels an arena.
TEST_F(Campaign, BonusScheduleWalksTheInjectsOncePerArenaAndRotatesTheBonusLevels) {
    levels->bonusLevelsInjects = {4, 8};
    levels->bonusLevels.assign(3, levels->bonusLevels.at(0));
    for (int b = 0; b < 3; ++b) levels->bonusLevels[b].name = "Bonus " + std::to_string(b) + " [bonus]";
    GameManager& game = run.game();
    // The schedule starts as if the first distance, 4, had just been set, with both rotation
    // indexes at their beginning.
    game.floatSettings["nextBonusLevel"] = 4;
    game.intSettings["bonusLevelIndex"] = 0;
    game.intSettings["bonusInjectIndex"] = 0;

    struct Step {
        int arena, towardNumber;
        bool due;
        const char* handedOut;
        int injectIndex, bonusIndex;
        float nextBonusLevel;
    };
    // A bonus is due once the number goes past nextBonusLevel: 4 is not enough, 5 is. Within arena
    // 1 the next mark is then 8. After the second bonus the inject index wraps to 0 and the mark
    // moves to arena 2, 10 + 4 = 14, and later to 10 + 8 = 18. The bonus index wraps from 2 to 0
    // after the third level.
    const Step steps[] = {
        {1, 4, false, "", 0, 0, 4},
        {1, 5, true, "Bonus 0 [bonus]", 1, 1, 8},
        {1, 9, true, "Bonus 1 [bonus]", 0, 2, 14},
        {2, 14, false, "", 0, 2, 14},
        {2, 15, true, "Bonus 2 [bonus]", 1, 0, 18},
    };
    // Each step goes on from the settings the one before has left, so their order matters, and a
    // step that is not due must leave all three unchanged. The ASSERT stops at the first wrong
    // answer, since every later step would be off as well.
    for (const Step& s : steps) {
        run.registry().arenaIndex = s.arena;
        run.registry().levelNumber = s.towardNumber;
        ASSERT_EQ(levels->IsInjectBonusLevelNeeded(0), s.due) << "toward level " << s.towardNumber;
        if (s.due) {
            EXPECT_EQ(levels->InjectBonusLevel(0).name, s.handedOut);
        }
        EXPECT_EQ(game.intSettings["bonusInjectIndex"], s.injectIndex) << "toward level " << s.towardNumber;
        EXPECT_EQ(game.intSettings["bonusLevelIndex"], s.bonusIndex) << "toward level " << s.towardNumber;
        EXPECT_EQ(game.floatSettings["nextBonusLevel"], s.nextBonusLevel) << "toward level " << s.towardNumber;
        if (s.due) {
            // The default of -1 cannot be mistaken for a real mark, so this also shows that the
            // value was written to the store and not just kept in memory.
            EXPECT_EQ(run.store().LoadFloat("nextBonusLevel", -1), s.nextBonusLevel) << "saved toward " << s.towardNumber;
        }
    }
}

TEST_F(Campaign, ModeCardIndexIsItsPlaceAmongItsSiblings) {
    engine::Object* cards = run.world->CreateObject("Cards");
    Mode* third = nullptr;
    // All three cards are created under the same parent. The pointer ends up on the last one,
    // whose place counted from 0 is 2.
    for (int c = 0; c < 3; ++c) third = run.world->CreateObject("Card", cards)->AddComponent<Mode>();
    EXPECT_EQ(third->GetIndex(), 2);
}

TEST(DailySeed, JoinsTheUtcDateAndTheCompModeAsOneNumber) {
    using namespace std::chrono;
    auto at = [](year_month_day date, seconds time) { return sys_days(date) + time; };
    struct Case {
        system_clock::time_point now;
        int mode;
        std::optional<int64_t> seed;
    };
    // 7 March 2025 in mode 1 gives 20250307 * 100 + 1 * 10 = 2025030710. The time of day is
    // dropped, so 23:59:59 still belongs to 7 March and one second later the seed changes. A
    // negative mode has no seed and gives nullopt.
    const Case cases[] = {
        {at(2025y / March / 7, 12h), 1, 2025030710},
        {at(2025y / December / 31, 1h), 0, 2025123100},
        {at(2025y / March / 7, 23h + 59min + 59s), 0, 2025030700},
        {at(2025y / March / 8, 0s), 0, 2025030800},
        {at(2025y / March / 8, 0s), -1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DailySeed::BaseSeed(c.mode, [&] { return c.now; }), c.seed) << c.mode;
}
}  // namespace
