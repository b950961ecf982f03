// Whole fights of the real game on Ruins with the authored trees: the title screen's attract
// fight (AI against AI) and one-player fights against a player who never presses a button; the
// easier AI of the first level takes its time, but always wins.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelsManager.h"

namespace {
using States = GameManager::GameStates;
using Request = GameManager::FSMTransitionTo;

class WholeFight : public ::testing::Test {
protected:
    /// Boots to the first level: the tutorial's dojo on a fresh profile, the title screen's
    /// fight on Ruins on every run after that.
    void Boot(int seed) {
        ASSERT_TRUE(run.Start(seed));
        ASSERT_TRUE(run.RunFor(20, [&] {
            return GameManager::i && (run.game().currentState == States::Tutorial ||
                                      run.game().currentState == States::TitleScreen);
        }));
    }
    const ArenaData& Ruins() { return LevelsManager::i->WorldData(0).arenas.at(1); }

    GameRun run;
};
}  // namespace

TEST_F(WholeFight, TheAttractFightOnRuinsReachesAKnockOutWithinAMinuteForNearlyEverySeed) {
    int knockedOut = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        Boot(seed);
        if (run.game().currentState != States::TitleScreen) {
            LevelBuilder::BuildLevel(Ruins(), run.game().MainMenuLevel(), Request::TitleScreen,
                                     LevelBuilder::LevelBuildType::normal, false, false);
            ASSERT_TRUE(run.RunUntil(States::TitleScreen, 15)) << "seed " << seed;
        }
        knockedOut += run.RunFor(60, [&] { return run.game().IsSomeoneKnocked(); });
    }
    EXPECT_GE(knockedOut, 18);
}

TEST_F(WholeFight, AnAiOpponentKnocksAnIdlePlayerOutWithinAMinuteAndWinsTheFight) {
    for (int seed = 1; seed <= 5; ++seed) {
        Boot(seed);
        run.game().currentGameMode = GameManager::GameMode::OnePlayer;
        run.game().newFight = true;
        run.registry().arenaIndex = 1;
        LevelData level = Ruins().levels.at(0);
        level.arenaSize = LevelData::ArenaSizes::Medium;
        run.game().FinishBuildingLevel(level, Request::RoundSetup, false);
        ASSERT_TRUE(run.RunUntil(States::Round, 15)) << "seed " << seed;
        const int maxScore = run.registry().MaxScore();
        EXPECT_TRUE(run.RunFor(60, [&] { return run.game().scores[1] >= 1; })) << "seed " << seed;
        EXPECT_TRUE(run.RunFor(60, [&] { return run.game().scores[1] >= maxScore; }))
            << "seed " << seed << ": AI score " << run.game().scores[1] << " of " << maxScore;
        EXPECT_EQ(run.game().scores[0], 0) << "seed " << seed;
    }
}
