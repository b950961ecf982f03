// A new player's first minutes of the real game: the tutorial fight on the first start, its
// level end, the next campaign level, and the progress found again on the next start.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/UiManager.h"

namespace {
using States = GameManager::GameStates;

class NewPlayer : public ::testing::Test {
protected:
    /// Walks in and punches (hold offense, let go) until the dummy is down; false after a minute.
    bool PunchUntilTheDummyIsDown() {
        for (int tries = 0; tries < 50; ++tries) {
            run.registry().SetTeamOneOffenseDown(true);
            run.Frames(40);
            run.registry().SetTeamOneOffenseDown(false);
            run.Frames(30);
            if (run.registry().IsTeamKnocked(2)) return true;
        }
        return false;
    }
    bool Click(const std::string& path) {
        engine::Object* button = UiManager::i->Child(path);
        std::string why;
        return button && run.world->GetSystem<engine::UiSystem>()->Click(*button, why);
    }

    GameRun run;
};
}  // namespace

TEST_F(NewPlayer, FinishesTheTutorialGoesOnToRuinsAndFindsTheStarKeptOnTheNextStart) {
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.RunUntil(States::Tutorial, 20));
    ASSERT_TRUE(run.RunFor(5, [&] { return run.registry().teamOneControllers.size() == 1; }));
    run.Frames(240);  // the walk to the spawn points and the tutorial screen's entry
    ASSERT_TRUE(PunchUntilTheDummyIsDown());

    const std::string next = "Level End/Win Buttons/Next Level Button";
    ASSERT_TRUE(run.RunFor(10, [&] { return !UiManager::i->inTransition && UiManager::i->Child(next)->activeInHierarchy(); }));
    EXPECT_EQ(run.game().GetLevelProgressData(0).at(0).at(0).starsAchieved, 1);
    const float gold = run.game().floatSettings["gold"];
    EXPECT_GT(gold, 0);

    ASSERT_TRUE(Click(next));
    ASSERT_TRUE(run.RunUntil(States::Round, 20));
    EXPECT_EQ(run.registry().levelData.name, "Ruins 1");

    ASSERT_TRUE(run.Start(2));
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20)) << "the tutorial is not forced again";
    EXPECT_EQ(run.game().GetLevelProgressData(0).at(0).at(0).starsAchieved, 1);
    EXPECT_EQ(run.game().floatSettings["gold"], gold);
}
