// Whole fights of the real game on Ruins with the authored trees: the title screen's attract
// fight, AI against AI.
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
