// The daily competition on the real Game scene: the seed of the UTC day on an injected clock,
// the levels generated once per day and mode, and the Comp fight built in its arena.
#include <gtest/gtest.h>

#include <chrono>

#include "game/levels/CompManager.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/GameManagerDebug.h"
#include "tests/game/core/GameWorld.h"

namespace {
using namespace std::chrono;
using To = GameManager::FSMTransitionTo;

// Converting the calendar date to sys_days gives midnight UTC of that day, and the hours and
// minutes are added to it, so the result does not depend on the time zone of the machine.
sys_seconds Utc(int y, unsigned m, unsigned d, int hour, int minute) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

class Comp : public ::testing::Test {
protected:
    // Two frames run before the singletons are read. A failed ASSERT here makes GoogleTest skip
    // the test body, so the tests use comp and LevelsManager::i without checking them again.
    void SetUp() override {
        run.Start("Game");
        run.Frames(2);
        comp = CompManager::I();
        ASSERT_NE(comp, nullptr);
        ASSERT_NE(LevelsManager::i.Get(), nullptr);
    }
    void At(sys_seconds moment) {
        // The moment is captured by value, so the clock stands still at it until the next call of
        // At.
        comp->clock = [moment] { return system_clock::time_point(moment); };
    }
    /// The Comp play of `mode`: the day's seed, then the build of its round to play.
    void Play(int mode) {
        // The seed comes first because the build plays the levels of that seed. A failed ASSERT
        // only leaves this helper, and the calling test runs on to its own checks.
        ASSERT_TRUE(comp->SetDailySeed(mode));
        LevelsManager::i->currentModeIndex = mode;
        comp->BuildingCompLevels({}, false, To::RoundSetup);
    }
    GameWorld run;
    CompManager* comp = nullptr;
};
}  // namespace

TEST_F(Comp, TheDaySeedTurnsOverAtUtcMidnightAndAGameLeftRunningGetsTheNewDaysLevel) {
    At(Utc(2026, 12, 31, 23, 59));
    Play(0);
    // The seed reads as the date 20261231, then one digit for mode 0 and one for round 0. Adding
    // the round to it moves only the last digit for rounds 0 to 9.
    EXPECT_EQ(comp->baseSeed[0], 2026123100);
    ASSERT_TRUE(comp->generatedLevels[0].has_value());
    ASSERT_EQ(comp->generatedLevels[0]->size(), static_cast<size_t>(comp->totalRounds[0].value));
    const engine::Json lastYear = comp->generatedLevels[0]->at(0).Write();
    EXPECT_EQ(run.registry().arenaIndex, static_cast<int>(comp->generatedLevels[0]->at(0).arena))
        << "the registry names the arena of the Comp fight";

    At(Utc(2027, 1, 1, 0, 1));
    Play(0);
    EXPECT_EQ(comp->baseSeed[0], 2027010100);
    const engine::Json newYear = comp->generatedLevels[0]->at(0).Write();
    // The generator is called directly with the expected seed, which shows that the day's level
    // depends on nothing but the seed and the rule set.
    EXPECT_EQ(newYear, LevelGenerator::GenerateRandomLevel(2027010100, comp->levelGenerationRules[0]).Write());
    EXPECT_EQ(comp->generatedLevels[0]->at(1).Write(),
              LevelGenerator::GenerateRandomLevel(2027010101, comp->levelGenerationRules[0]).Write())
        << "round r of the day uses the base seed + r";
    EXPECT_EQ(run.registry().levelData.name, comp->generatedLevels[0]->at(0).name);
}

TEST_F(Comp, ASecondModeUsesItsOwnSeedSlotCacheAndRuleSet) {
    // The mode number indexes compModes, totalRounds and levelGenerationRules alike, so a second
    // mode needs an entry in each of the three before Play(1).
    LevelsManager::i->compModes.push_back({"Weekly", 0});
    comp->totalRounds.push_back({2});
    LevelGenerationRules forestOnly = comp->levelGenerationRules.at(0);
    // The copied weights are emptied first, which leaves Forest as the sole arena that can be
    // drawn.
    forestOnly.arenaWeights = {};
    forestOnly.arenaWeights[GeneratedLevelData::Arena::Forest] = 1;
    comp->levelGenerationRules.push_back(forestOnly);
    At(Utc(2026, 3, 7, 12, 0));

    Play(1);
    // The date 20260307 is followed by 1 for the mode and 0 for the round.
    EXPECT_EQ(comp->baseSeed.at(1), 2026030710);
    EXPECT_FALSE(comp->generatedLevels.at(0).has_value()) << "mode 0's slot is untouched";
    ASSERT_TRUE(comp->generatedLevels.at(1).has_value());
    ASSERT_EQ(comp->generatedLevels[1]->size(), 2u);
    for (const GeneratedLevelData& level : *comp->generatedLevels[1]) EXPECT_EQ(level.arena, GeneratedLevelData::Arena::Forest);
    EXPECT_EQ(run.registry().arenaIndex, static_cast<int>(GeneratedLevelData::Arena::Forest));
}

TEST_F(Comp, TheDevelopersRoundAndFixedSeedAreTakenOnlyWithTheirSwitchOn) {
    auto* debug = run.game().GetComponent<GameManagerDebug>();
    ASSERT_NE(debug, nullptr);
    At(Utc(2026, 6, 1, 8, 0));
    // Both values are set while debugComp is still off, so the first Play has to ignore them.
    debug->debugCompBaseSeed = 777;
    debug->debugCompRoundIndexToPlay = 2;
    Play(0);
    EXPECT_EQ(comp->baseSeed[0], 2026060100) << "off: the day's seed and round 0";
    EXPECT_EQ(run.registry().levelData.Write(), LevelData(comp->generatedLevels[0]->at(0)).Write());

    // The clock has not moved since the first Play, so the new seed and round come from the switch
    // alone.
    debug->debugComp = true;
    Play(0);
    EXPECT_EQ(comp->baseSeed[0], 777);
    EXPECT_EQ(run.registry().levelData.Write(), LevelData(comp->generatedLevels[0]->at(2)).Write());
}

TEST(CompRounds, AModeWithoutRoundsIsRefusedAtLoad) {
    const auto read = [](const char* text) {
        return engine::ReadRecord<std::vector<CompManager::RoundCount>>(engine::Json::parse(text), "scenes/Game.json");
    };
    // The array holds one bare number for each mode; one round is still accepted, while zero is
    // refused.
    EXPECT_EQ(read("[3, 1]").at(1).value, 1);
    EXPECT_THROW(read("[3, 0]"), engine::ContentError);
}
