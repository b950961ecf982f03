/*
 * Runs the level-end sequence in a Game scene and checks the stars saved, the gold paid and the
 * panels left on show. The fixture brings the scene to FightEnd on arena 1, level 0 with 100 gold;
 * Fight then sets the scores and the stars already saved, and the tests drive UiManager directly
 * or through the game's own transition. Fight has to come before the UI call, because the award is
 * worked out from the scores it sets. Expected gold is the starting 100 plus goldPerStar for every
 * star beyond those already saved.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/UiManager.h"
#include "tests/game/core/GameWorld.h"

using A = UiManager::UiActions;
using States = GameManager::GameStates;

namespace {
/// The Game scene with a one-player fight on arena 1, level 0 that has just ended.
class LevelEnd : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start("Game");
        run.Seconds(3);  // start-up and the first level build are over
        ASSERT_NE(UiManager::i.Get(), nullptr);
        ui = UiManager::i.Get();
        GameManager& game = run.game();
        game.currentGameMode = GameManager::GameMode::OnePlayer;
        game.CurrentState(States::FightEnd);
        auto& progress = game.GetLevelProgressData(LevelsManager::i ? LevelsManager::i->currentModeIndex : 0);
        // max only lets the table grow: a longer one is kept whole, and a shorter one gets an
        // arena 1 with at least three levels, so index [1][0] is valid.
        progress.resize(std::max<size_t>(progress.size(), 2));
        progress[1].resize(std::max<size_t>(progress[1].size(), 3));
        run.registry().arenaIndex = 1;
        run.registry().levelIndex = 0;
        run.registry().levelType = LoadedLevelManager::LevelType::normal;
        game.floatSettings["gold"] = 100;
    }
    // The player gets maxScore itself, which makes the fight a win while opponent stays below it.
    // A test that needs a loss overwrites the scores afterwards.
    void Fight(int maxScore, int opponent, int savedStars) {
        run.registry().levelData.maxScore = maxScore;
        run.game().scores = {maxScore, opponent};
        run.game().GetLevelProgressData(-1)[1][0].starsAchieved = savedStars;
    }
    float Gold() { return run.game().floatSettings["gold"]; }
    int SavedStars() { return run.registry().GetStarAchieved(); }

    GameWorld run;
    UiManager* ui = nullptr;
};

struct StarCase {
    int maxScore, opponent, stars;
};
}  // namespace

class Stars : public LevelEnd, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, AWinAwardsStarsByTheOpponentsUnscoredPointsAtMostThree) {
    Fight(GetParam().maxScore, GetParam().opponent, 0);
    EXPECT_EQ(ui->CalcStarsWillWin(), GetParam().stars);
    ui->SetupLevelEnd(true);
    // No frame runs between DoStars and the checks below, so saving and paying must happen when
    // the award starts, not when its animation ends.
    ui->DoStars();
    EXPECT_EQ(SavedStars(), GetParam().stars) << "saved when the award starts";
    EXPECT_FLOAT_EQ(Gold(), 100 + GetParam().stars * ui->goldPerStar) << "with the gold the new stars pay";
}

// Stars are maxScore minus the opponent's points, capped at three: 5 to 4 gives 1, while 5 to 0
// gives 3 and not 5.
INSTANTIATE_TEST_SUITE_P(Scores, Stars,
                         ::testing::Values(StarCase{3, 0, 3}, StarCase{5, 0, 3}, StarCase{3, 1, 2}, StarCase{3, 2, 1},
                                           StarCase{5, 4, 1}, StarCase{5, 3, 2}, StarCase{5, 2, 3}, StarCase{1, 0, 1},
                                           StarCase{2, 0, 2}));

TEST_F(LevelEnd, WinningAgainAtThreeStarsPaysNothing) {
    Fight(3, 0, 3);
    ui->DoUiAction(A::LevelEndIn, [this] { ui->DoStars(); });
    run.Seconds(4);
    EXPECT_EQ(SavedStars(), 3);
    EXPECT_FLOAT_EQ(Gold(), 100);
    EXPECT_FLOAT_EQ(ui->goldToGive, 0);
    EXPECT_FALSE(ui->inTransition) << "the chain ends with the buttons in and the gate clear";
    EXPECT_TRUE(run.world->Find("UiManager/Level End/Win Buttons")->activeSelf());
}

// Three stars won less one already saved leaves two to pay, and the counted-up display must end on
// that same amount.
TEST_F(LevelEnd, ImprovingOneStarToThreePaysTwoStarsOnceAndCountsThemUp) {
    Fight(3, 0, 1);
    ui->DoUiAction(A::LevelEndIn, [this] { ui->DoStars(); });
    EXPECT_TRUE(ui->inTransition);
    run.Seconds(4);
    EXPECT_EQ(SavedStars(), 3);
    EXPECT_FLOAT_EQ(Gold(), 100 + 2 * ui->goldPerStar) << "paid once, with the stars";
    EXPECT_FLOAT_EQ(ui->goldToGive, 2.f * ui->goldPerStar);
    EXPECT_FLOAT_EQ(ui->goldToGiveDisplay, 2.f * ui->goldPerStar);
    EXPECT_FALSE(ui->inTransition);
    EXPECT_FLOAT_EQ(run.store().LoadFloat("gold", 0), Gold());
}

TEST_F(LevelEnd, ALossWithoutReviveShowsTheLosePanelAndClearsTheGate) {
    Fight(3, 3, 0);
    // Fight gave the player the full three points, so the loss is put in here.
    run.game().scores = {1, 3};
    bool finished = false;
    ui->DoUiAction(A::LevelEndIn, [&] { finished = true; });
    run.Seconds(2);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ui->inTransition);
    EXPECT_TRUE(run.world->Find("UiManager/Level End/Lose Buttons")->activeSelf());
    EXPECT_FALSE(run.world->Find("UiManager/Level End/Win Panel")->activeSelf());
}

TEST_F(LevelEnd, TheCoinDoublerOnlyEverAddsGold) {
    Fight(3, 0, 0);
    ui->goldToGive = 40;
    ui->goldToGiveMultiplier = 3;
    // The doubled gold was already paid once, so only the extra is added: 40 · (3 - 1) = 80 on top
    // of 100, and goldToGive becomes 40 · 3 = 120.
    ui->DoUiAction(A::DoCoinDoubler);
    EXPECT_FLOAT_EQ(Gold(), 180);
    EXPECT_FLOAT_EQ(ui->goldToGive, 120);
    ui->goldToGiveMultiplier = 0;  // never offered: nothing is taken back
    ui->DoUiAction(A::DoCoinDoubler);
    EXPECT_FLOAT_EQ(Gold(), 180);
}

TEST(BonusCoinMultiplier, IsRoundedAndClampedToTwoToTen) {
    struct Case {
        int goldPerStar;
        float total, expected;
    };
    // The rows fit 1 + 3 · goldPerStar / total, rounded and then clamped: 20 gives 2.5 and so 3, 3
    // gives 11 and so 10, 1000 gives about 1 and so 2.
    for (Case c : {Case{10, 1000, 2}, Case{10, 30, 2}, Case{10, 20, 3}, Case{10, 12, 4}, Case{10, 3, 10},
                   Case{10, 1, 10}, Case{10, 6, 6}})
        EXPECT_FLOAT_EQ(UiManager::BonusCoinMultiplier(c.goldPerStar, c.total), c.expected) << c.total;
}

TEST_F(LevelEnd, TheBannerNamesTheResult) {
    Fight(3, 0, 0);
    ui->SetFightWonText();
    engine::Text* text = run.world->Find("UiManager/Winner/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "YOU WIN");
    run.game().currentGameMode = GameManager::GameMode::TwoPlayer;
    // Equal scores in a two-player fight select the draw text.
    run.game().scores = {2, 2};
    ui->SetFightWonText();
    EXPECT_EQ(text->text, "DOUBLE KO");
    EXPECT_TRUE(text->enableVertexGradient);
}

TEST_F(LevelEnd, AWonFightEndsOnTheLevelEndWithItsStarsAndGoldSaved) {
    Fight(3, 1, 0);
    // The state machine is asked for the win here and no UI method is called, so the whole chain
    // from FightWon to the saved award has to run by itself.
    run.game().transitionTo = GameManager::FSMTransitionTo::FightWon;
    run.Seconds(5);
    EXPECT_EQ(run.game().currentState, States::FightEnd);
    EXPECT_TRUE(run.world->Find("UiManager/Level End")->activeInHierarchy());
    EXPECT_TRUE(run.world->Find("UiManager/Level End/Win Buttons")->activeSelf());
    EXPECT_EQ(SavedStars(), 2);
    EXPECT_FLOAT_EQ(run.store().LoadFloat("gold", 0), 100 + 2 * ui->goldPerStar);
    EXPECT_FALSE(ui->inTransition) << "the buttons act once the chain is over";
}
