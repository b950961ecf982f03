/*
 * Covers the buttons shown after a fight: the revive offer, the step to the next level, and
 * sharing from the win menu. No fight is played; each test writes the game state, scores and
 * loaded level by hand, opens the panel with a UI action or calls a button's handler directly,
 * then lets time run. That fixes an order: the state must be complete before the panel opens,
 * because the panel sets itself up from it. The record of requested actions shows how often a
 * transition was asked for, which the final screen cannot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sdk/AdService.h"
#include "engine/sdk/GifExporter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/seams/GameManagerDebug.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/ui/MenuRun.h"

using A = UiManager::UiActions;

namespace {
/// A one-player fight on a 3-point level of arena 1, lost 1 to 3 with a revive on offer and a
/// rewarded ad loaded.
class Revive : public MenuRun {
protected:
    void SetUp() override {
        MenuRun::SetUp();
        auto& ads = run.world->AddSystem<engine::AdService>();
        ads.Initialize();
        // The ad service gets two frames after its initialisation before rewarded ads are
        // requested from it.
        run.Frames(2);
        AdManager::i->InitializeRewardedAds();
        // Loading takes a varying number of frames, so this polls up to a limit. The assertion
        // after it tells a loaded ad from a loop that ran out.
        for (int f = 0; f < 600 && !AdManager::i->IsRewardedAdReady(); ++f) run.Frames(1);
        ASSERT_TRUE(AdManager::i->IsRewardedAdReady());
        GameManager& game = run.game();
        game.currentGameMode = GameManager::GameMode::OnePlayer;
        game.CurrentState(States::FightEnd);
        run.registry().arenaIndex = 1;
        run.registry().levelIndex = 0;
        run.registry().levelType = LoadedLevelManager::LevelType::normal;
        run.registry().levelData.maxScore = 3;
        // Index 0 is the player and index 1 the opponent, whose 3 points equal the level's
        // maximum, so the fight counts as lost.
        game.scores = {1, 3};
        game.isOfferingRevive = true;
        game.newFight = false;  // the fight being offered a revive is under way
    }
    void Offer(float gold) {
        // The balance is written before the level end panel comes in, so that the offer decides on
        // the tested amount whether to show coins.
        run.game().floatSettings["gold"] = gold;
        ui->DoUiAction(A::LevelEndIn);
        SettleScreens();
    }
    float Gold() { return run.game().floatSettings["gold"]; }
    // Counts repeats too. A doubled request would lead to the same final screen and go unnoticed
    // without this.
    long Requested(A action) { return std::count(ui->requestedActions.begin(), ui->requestedActions.end(), action); }
};

struct CoinCase {
    float gold;
    bool coinsOffered;
    float goldAfter;
};
class CoinRevive : public Revive, public ::testing::WithParamInterface<CoinCase> {};
}  // namespace

TEST_P(CoinRevive, CostsFiveHundredGoldAndPutsTheOpponentOnePointFromWinning) {
    const CoinCase c = GetParam();
    Offer(c.gold);
    EXPECT_EQ(Shown("Revive/Grouper/Options/Coins"), c.coinsOffered);
    // The handler is called even when the coins option is hidden. In the 499 case it therefore has
    // to refuse the payment itself and leave the balance alone.
    ui->ReviveCoinsButtonPressed();
    run.Seconds(2);
    EXPECT_FLOAT_EQ(Gold(), c.goldAfter);
    // Without a payment there is no revive, so the remaining checks apply to the paid cases alone.
    if (!c.coinsOffered) return;
    // The fallback of -1 keeps a missing entry from passing as the 0 that is expected after paying
    // with exactly 500.
    EXPECT_FLOAT_EQ(run.store().LoadFloat("gold", -1), c.goldAfter) << "saved when paid";
    EXPECT_TRUE(run.game().hasRevived);
    EXPECT_EQ(run.game().scores[0], 1) << "the player keeps the points won";
    // The opponent drops from 3 to one below the maximum, 3 - 1 = 2, and needs one more point to
    // win again.
    EXPECT_EQ(run.game().scores[1], 2);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_TRUE(run.game().IsAnyRoundState()) << "the fight goes on";
}

// The price is tested at its edge: 499 is one short, 500 pays exactly and leaves 0, and 750 leaves
// 250.
INSTANTIATE_TEST_SUITE_P(Gold, CoinRevive,
                         ::testing::Values(CoinCase{499, false, 499}, CoinCase{500, true, 0}, CoinCase{750, true, 250}));

TEST_F(Revive, NoThanksLeavesForTheLosePanelOnceHoweverOftenItIsTapped) {
    Offer(0);
    run.Seconds(2.6f);
    ASSERT_TRUE(Shown("Revive/Grouper/No Thanks")) << "it shows two seconds into the offer";
    // Both taps come with no frame between them, before the first can have hidden the button, so
    // the handler has to ignore the second one.
    ui->ReviveNoThanksButtonPressed();
    ui->ReviveNoThanksButtonPressed();
    run.Seconds(2);
    EXPECT_EQ(Requested(A::ReviveOut), 1);
    EXPECT_EQ(Requested(A::LevelEndLostButtonsIn), 1);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_TRUE(Shown("Level End/Lose Buttons"));
    // By now at least 9.6 seconds have passed since the offer, well beyond the 6.5 in which it
    // runs out untouched in the next test. A timer still running would have asked for a second way
    // out.
    run.Seconds(5);
    EXPECT_EQ(Requested(A::ReviveOut), 1) << "the offer's timer was stopped";
}

TEST_F(Revive, TheTimerRunsOutIntoTheLosePanel) {
    Offer(0);
    // Long enough for the offer to end by itself, with no button pressed.
    run.Seconds(6.5f);
    EXPECT_EQ(Requested(A::LevelEndLostButtonsIn), 1);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_FALSE(run.game().hasRevived);
}

namespace {
struct NextCase {
    float nextBonusLevel;  // mode 0's saved schedule
    bool bonus;            // the level built is the first bonus level
};
class NextLevel : public MenuRun, public ::testing::WithParamInterface<NextCase> {};
}  // namespace

TEST_P(NextLevel, BuildsTheLevelAfterTheLoadedOneOrTheBonusLevelThatIsDue) {
    GameManager& game = run.game();
    game.currentGameMode = GameManager::GameMode::OnePlayer;
    game.CurrentState(States::FightEnd);
    levels->currentModeIndex = 0;
    run.registry().arenaIndex = 1;
    // Index 0 and number 1 both describe the first level, so the level after it has index 1 and
    // number 2.
    run.registry().levelIndex = 0;
    run.registry().levelNumber = 1;
    run.registry().levelType = LoadedLevelManager::LevelType::normal;
    // A schedule of 1 is due once level 1 has been played, and the bonus level is built. A
    // schedule of 100 is far off, so the ordinary second level follows.
    game.floatSettings["nextBonusLevel"] = GetParam().nextBonusLevel;
    ui->LevelEndNextLevelButtonPressed();
    ASSERT_TRUE(run.RunUntil(States::RoundSetup, 900));
    // The names are read from the loaded level data, so the test holds when the levels are renamed
    // or reordered.
    const std::string expected =
        GetParam().bonus ? levels->bonusLevels.front().name : levels->gameModes[0].arenas[1].levels[1].name;
    EXPECT_EQ(run.registry().levelData.name, expected);
    EXPECT_EQ(run.registry().levelNumber, 2) << "the bonus level stands in for level 2";
}

INSTANTIATE_TEST_SUITE_P(Schedule, NextLevel, ::testing::Values(NextCase{1, true}, NextCase{100, false}));

namespace {
class WinMenu : public MenuRun {
protected:
    void ShowWinMenu(bool disableSharing) {
        GameManager& game = run.game();
        // Set before the win menu comes in, so that the switch has its tested value when the share
        // button is prepared.
        game.GetComponent<GameManagerDebug>()->disableSharing = disableSharing;
        game.currentGameMode = GameManager::GameMode::TwoPlayer;
        game.CurrentState(States::FightEnd);
        game.scores = {3, 1};
        ui->DoUiAction(A::FightWonIn);
        SettleScreens();
    }
    const std::string below = "Win Menu/Gif/Below Clip/";
};
}  // namespace

TEST_F(WinMenu, TheShareButtonIsSwitchedOffOnlyByItsDeveloperSwitch) {
    for (bool off : {false, true}) {
        ShowWinMenu(off);
        EXPECT_EQ(Interactable(below + "Share Button"), !off);
        auto* label = At(below + "Share Button/Parts/Text")->GetComponent<engine::Text>();
        // Compares in both directions: the label must carry this text when sharing is switched off
        // and must not when it is on.
        EXPECT_EQ(label->text == "DISABLED IN TEST", off);
        if (off) {
            EXPECT_FLOAT_EQ(label->GetComponent<engine::RectTransform>()->rect().size().x, 560);
        }
        // Both rounds share one world, so the menu is hidden before it is opened again with the
        // other setting.
        ui->SetChildActive("Win Menu", false);
    }
}

TEST_F(WinMenu, SharingWithoutAClipGoesBackToTheReadyWinMenu) {
    // The exporter is present but has been given no clip, which leads the share button into its
    // failure path.
    run.world->AddSystem<engine::GifExporter>(run.saves.path);
    ShowWinMenu(false);
    ASSERT_TRUE(Interactable(below + "Share Button"));
    ui->ShareGifButtonPressed();
    // Read before any frame has run: the press itself switches to the exporting display and locks
    // the home button. The failure arrives with the next frame and has to undo both, or the player
    // would be stuck in the menu.
    EXPECT_TRUE(Shown(below + "Exporting"));
    EXPECT_FALSE(Interactable("Win Menu/Panel/Home Button"));
    run.Frames(1);
    EXPECT_TRUE(Shown(below + "Share Button")) << "no clip was kept, so the export fails and the panel resets";
    EXPECT_FALSE(Shown(below + "Exporting"));
    EXPECT_TRUE(Interactable("Win Menu/Panel/Home Button"));
    EXPECT_TRUE(Interactable("Win Menu/Panel/Play Again Button"));
}
