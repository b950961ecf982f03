/*
 * Checks the fight HUD, the pause menu and the touch buttons, with a fresh UiWorld for each case.
 * The tests ask the UI manager for an action, run time until its transition is over and then read
 * visibility, alpha or text from the scene. Point slots come in rows of five, and pointAdjuster is
 * both the number of leading slots hidden and the offset from a point's number to the slot it
 * fills. The list of requested actions serves as a record, which shows whether a button press was
 * accepted or ignored. The touch test goes the whole way from pointer to registered player input.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/control/PlayerInput.h"
#include "tests/game/ui/UiWorld.h"

using A = UiManager::UiActions;

namespace {
// One maximum score with the slot layout expected for it. A maximum of 3 hides slots 1 and 2,
// leaves 3 to 5 for the points and narrows the spacing to -100.
struct SlotCase {
    int maxScore;
    int pointAdjuster;
    float spacing;
};

// A filled slot is recognised by its alpha, since the image object is there whether or not the
// point has been won.
float SlotAlpha(UiWorld& w, int player, int slot) {
    return w.Child("Gameplay Hud/Player " + std::to_string(player) + "/Points Scored/" + std::to_string(slot))
        ->GetComponent<engine::Image>()
        ->color.a;
}
}  // namespace

class SlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotTest, TheHudHidesTheLeadingSlotsAndTheFirstPointFillsTheFirstShownSlot) {
    const SlotCase& c = GetParam();
    UiWorld w;
    // Set before the HUD comes in, because that action lays out the slots for the level's maximum.
    w.registry->levelData.maxScore = c.maxScore;
    w.ui->DoUiAction(A::GameplayHudIn);
    EXPECT_TRUE(w.Shown("Gameplay Hud"));
    EXPECT_EQ(w.ui->pointAdjuster, c.pointAdjuster);
    for (const char* row : {"Player 1/Points Base", "Player 1/Points Scored", "Player 2/Points Base", "Player 2/Points Scored"}) {
        std::string path = std::string("Gameplay Hud/") + row;
        // With an adjuster of 2, slots 1 and 2 must be hidden and 3, 4 and 5 shown, in the base
        // row and the scored row of both players.
        for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(w.Shown(path + "/" + std::to_string(slot)), slot > c.pointAdjuster) << path << slot;
        EXPECT_FLOAT_EQ(w.Child(path)->GetComponent<engine::HorizontalLayoutGroup>()->spacing, c.spacing) << path;
    }
    bool scored = false;
    w.ui->DoScore(2, 1, [&] { scored = true; });
    w.Seconds(1);
    EXPECT_TRUE(scored);
    // Point 1 lands in slot 1 plus the adjuster: slot 3 for a maximum of 3, slot 2 for 4. The
    // other slots must stay below full alpha, so filling too many fails as well.
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(SlotAlpha(w, 2, slot) > 0.99f, slot == 1 + c.pointAdjuster) << slot;

    // The two resets together bring back the hidden slots and empty the filled one, so the next
    // level can lay out the row from the start.
    w.ui->ResetPointsScored();
    w.ui->ResetGameplayHud();
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_TRUE(w.Shown("Gameplay Hud/Player 1/Points Base/" + std::to_string(slot)));
        EXPECT_FLOAT_EQ(SlotAlpha(w, 2, slot), 0);
    }
}

// The adjuster is not simply five minus the maximum. That holds from 3 upwards (5 - 3 = 2), while
// maximums of 1 and 2 hide nothing.
INSTANTIATE_TEST_SUITE_P(MaxScores, SlotTest,
                         ::testing::Values(SlotCase{1, 0, 0}, SlotCase{2, 0, 0}, SlotCase{3, 2, -100}, SlotCase{4, 1, -50},
                                           SlotCase{5, 0, 0}));

TEST(Hud, TheBonusCountdownNeverShowsANegativeNumber) {
    UiWorld w;
    w.ui->UpdateBonusLevelTime(-3.5f);
    EXPECT_EQ(w.Child("Bonus Hud/Top Group/Timer Group/Grouper/Time Text")->GetComponent<engine::Text>()->text, "0");
    // The fraction is cut off and not rounded: 7.9 shows as 7.
    w.ui->UpdateBonusLevelTime(7.9f);
    EXPECT_EQ(w.Child("Bonus Hud/Top Group/Timer Group/Grouper/Time Text")->GetComponent<engine::Text>()->text, "7");
}

TEST(Pause, ThePauseButtonDoesNothingDuringATransition) {
    UiWorld w;
    w.ui->DoUiAction(A::GameplayUiIn);
    // No time has passed since the request, so the transition is still running. Clearing the
    // record leaves just what the pause button itself asks for.
    w.ui->requestedActions.clear();
    w.ui->PauseButtonPressed();
    EXPECT_TRUE(w.ui->requestedActions.empty());
    w.Seconds(1);
    ASSERT_FALSE(w.ui->inTransition);
    w.ui->PauseButtonPressed();
    ASSERT_EQ(w.ui->requestedActions.size(), 1u);
    EXPECT_EQ(w.ui->requestedActions[0], A::GameplayUiOut);
    w.Seconds(1);
    EXPECT_FALSE(w.Shown("Gameplay Ui"));
}

TEST(Pause, ThePauseMenuShowsTheEquipmentPanelOnlyWhenAsked) {
    UiWorld w;
    // The plain action is the case in which nothing extra was asked for: play is offered, and
    // replay and equipment stay hidden.
    w.ui->DoUiAction(A::PauseMenuIn);
    w.Seconds(1);
    EXPECT_TRUE(w.Shown("Pause Menu/Panel/Play Button"));
    EXPECT_FALSE(w.Shown("Pause Menu/Panel/Replay Button"));
    EXPECT_FALSE(w.Shown("Pause Menu/Equip"));
    bool resumed = false;
    w.ui->DoUiAction(A::PauseMenuOut, [&] { resumed = true; });
    w.Seconds(1);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(w.Shown("Pause Menu"));
}

TEST(FightButtons, TwoFingersOnBothButtonsReachBothSetters) {
    UiWorld w(true);
    auto* input = w.world->CreateObject("Player")->AddComponent<PlayerInput>();
    // The fight buttons find their player through this list in the registry. Nothing else links
    // the input to them.
    w.registry->teamOnePlayerInputs.push_back(input);
    w.ui->DoUiAction(A::GameplayHudIn);
    // Gives the HUD time to come in, so that the screen points are taken from buttons already in
    // place.
    w.Seconds(0.5f);
    auto* pointers = w.world->GetSystem<engine::UiSystem>();
    auto offense = pointers->ScreenPointOf(*w.Child("One Player Controls/Offense Button"));
    auto defense = pointers->ScreenPointOf(*w.Child("One Player Controls/Defense Button"));
    ASSERT_TRUE(offense && defense);
    pointers->PointerDown(0, *offense);
    // The second finger has its own pointer id. With the same id, the first release below could
    // not be told from the second.
    pointers->PointerDown(1, *defense);
    // A frame runs after each change of the pointers, before the input is read.
    w.Frames(1);
    EXPECT_TRUE(input->isOffenseDown());
    EXPECT_TRUE(input->isDefenseDown());
    pointers->PointerUp(0, *offense);
    w.Frames(1);
    EXPECT_FALSE(input->isOffenseDown());
    EXPECT_TRUE(input->isDefenseDown()) << "the other finger still holds its button";
    pointers->PointerUp(1, *defense);
    w.Frames(1);
    EXPECT_FALSE(input->isDefenseDown());
}
