/*
 * Checks the rules that tie UiManager's actions to the transition gate, the screens they show or
 * hide and the caller's callback. An action normally sets inTransition at once, plays its tween
 * groups as time advances, hides its screen, clears the gate and then calls onFinish. The table
 * records where single actions depart from that, and the later tests check the order of these
 * steps. Each test builds its own UiWorld and must advance time before it looks for a completed
 * action.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/UiWorld.h"

using A = UiManager::UiActions;

namespace {
// Untouched and Cleared both read as an open gate at the end, because every row starts from an
// open one. The test tells only Set apart; the two names record how the action gets there.
enum class Gate { Untouched, Cleared, Set };

struct ActionCase {
    int action;
    Gate gateAtEnd;  // from a clear gate, once everything has run
    bool callsOnFinish;
    bool setsGateAtOnce;
};

// Every value 0..57: what the gate reads once the action has run out, whether the caller's
// onFinish was called, and whether the action set the gate at once (the level-end steps 39 to
// 41 run inside a transition that is already gated; the coin doubler only clears it). Actions without a fight (no hub) take their plain branch.
const ActionCase kCases[] = {
    {0, Gate::Cleared, true, true},     {1, Gate::Cleared, true, true},     {2, Gate::Cleared, true, true},
    {3, Gate::Cleared, true, true},     {4, Gate::Cleared, true, true},     {5, Gate::Cleared, false, true},
    {6, Gate::Cleared, true, true},     {7, Gate::Cleared, true, true},     {8, Gate::Untouched, false, false},
    {9, Gate::Untouched, false, false},  {10, Gate::Cleared, true, true},    {11, Gate::Cleared, true, true},
    {12, Gate::Untouched, false, false}, {13, Gate::Untouched, false, false}, {14, Gate::Untouched, false, false},
    {15, Gate::Cleared, true, true},    {16, Gate::Cleared, true, true},    {17, Gate::Cleared, true, true},
    {18, Gate::Cleared, true, true},    {19, Gate::Cleared, true, true},    {20, Gate::Cleared, true, true},
    {21, Gate::Untouched, false, false}, {22, Gate::Untouched, false, false}, {23, Gate::Cleared, false, true},
    {24, Gate::Cleared, false, true},   {25, Gate::Cleared, true, true},    {26, Gate::Cleared, true, true},
    {27, Gate::Cleared, true, true},    {28, Gate::Cleared, true, true},    {29, Gate::Cleared, true, true},
    {30, Gate::Cleared, true, true},    {31, Gate::Cleared, true, true},    {32, Gate::Cleared, true, true},
    {33, Gate::Untouched, false, false}, {34, Gate::Untouched, false, false}, {35, Gate::Cleared, false, true},
    {36, Gate::Set, false, true},       {37, Gate::Cleared, true, true},    {38, Gate::Cleared, true, true},
    {39, Gate::Cleared, false, false},   {40, Gate::Cleared, false, false},   {41, Gate::Cleared, false, false},
    {42, Gate::Cleared, false, true},   {43, Gate::Untouched, false, false}, {44, Gate::Cleared, true, true},
    {45, Gate::Cleared, false, true},   {46, Gate::Cleared, false, false},   {47, Gate::Cleared, true, true},
    {48, Gate::Cleared, true, true},    {49, Gate::Cleared, false, true},   {50, Gate::Cleared, true, true},
    {51, Gate::Cleared, true, true},    {52, Gate::Untouched, false, false}, {53, Gate::Untouched, false, false},
    {54, Gate::Cleared, false, true},   {55, Gate::Cleared, false, true},   {56, Gate::Cleared, true, true},
    {57, Gate::Untouched, false, false},
};
}  // namespace

TEST(UiActions, EveryActionLeavesTheGateAndCallsOnFinishAsItsRowSays) {
    UiWorld w;
    for (const ActionCase& c : kCases) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        // All rows share one world, so gate and input are reset for each: action 36 leaves the
        // gate set, which would otherwise spoil the next row's reading.
        w.ui->inTransition = false;
        w.ui->uiInputActive = true;
        int calls = 0;
        // The callback holds this pass's counter by reference, so the action has to finish within
        // the three seconds run below, before the counter goes out of scope.
        w.ui->DoUiAction(static_cast<A>(c.action), [&] { ++calls; });
        // Read before any frame runs, to separate a gate set by the call itself from one set
        // later.
        bool setAtOnce = w.ui->inTransition;
        EXPECT_EQ(setAtOnce, c.setsGateAtOnce);
        EXPECT_EQ(calls, 0) << "nothing completes inside the call";
        w.Seconds(3);
        EXPECT_EQ(w.ui->inTransition, c.gateAtEnd == Gate::Set);
        EXPECT_EQ(calls, c.callsOnFinish ? 1 : 0);
    }
}

TEST(UiActions, AFreshManagerHidesEveryScreenAndBlocksInputUntilTheFirstTransitionEnds) {
    UiWorld w;
    // The count covers the direct children of the root, so adding or removing a screen changes it.
    EXPECT_EQ(w.root->children().size(), 23u);
    for (engine::Object* screen : w.root->children()) EXPECT_FALSE(screen->activeSelf()) << screen->name;
    // The gate starts closed and is opened by the end of the first transition, so input stays
    // blocked until some action has run its course.
    EXPECT_TRUE(w.ui->inTransition);
    EXPECT_FALSE(w.ui->InputOpen());
    w.ui->DoUiAction(A::TitleScreenIn);
    EXPECT_TRUE(w.Shown("Main Menu"));
    w.Seconds(1);
    EXPECT_TRUE(w.ui->InputOpen());
}

TEST(UiActions, AnOutHidesItsScreenAndOnFinishMayStartTheNextTransition) {
    UiWorld w;
    w.ui->DoUiAction(A::TransitionIn);
    w.Seconds(1);
    ASSERT_TRUE(w.Shown("Transition"));
    bool gateWhenFinished = true;
    w.ui->DoUiAction(A::TransitionOut, [&] {
        gateWhenFinished = w.ui->inTransition;
        // Starting another action here works only because the gate is cleared first. Cleared after
        // the callback, it would open while the new transition was still running.
        w.ui->DoUiAction(A::LevelsIn);
    });
    w.Seconds(1);
    EXPECT_FALSE(gateWhenFinished) << "the gate is clear before onFinish runs";
    EXPECT_FALSE(w.Shown("Transition"));
    EXPECT_TRUE(w.Shown("Levels"));
}

TEST(UiActions, ATableRowHidesItsChildAfterItsOwnDuration) {
    UiWorld w;
    w.ui->SetChildActive("Winner", true);
    w.ui->SetChildActive("Level End", true);
    float winner = w.ui->GetTweenGroupDuration("Winner", "Out");
    float levelEnd = w.ui->GetTweenGroupDuration("Level End", "Win Out");
    // The first check comes 0.02 s after Winner ends, so the other row must last clearly longer or
    // the gate would already be open.
    ASSERT_LT(winner + 0.03f, levelEnd);
    w.ui->ProcessTweenGroups({{"Winner", "Out", "Winner"}, {"Level End", "Win Out", ""}}, true);
    w.Seconds(winner + 0.02f);
    EXPECT_FALSE(w.Shown("Winner"));
    EXPECT_TRUE(w.ui->inTransition) << "the gate waits for the longest row";
    // Together with the wait above this reaches 0.02 s past the longer row's end.
    w.Seconds(levelEnd - winner);
    EXPECT_FALSE(w.ui->inTransition);
    EXPECT_TRUE(w.Shown("Level End")) << "a row without a child hides nothing";
}

TEST(UiActions, ALevelGroupSlideHidesThePageActiveWhenItEnds) {
    UiWorld w;
    w.ui->SetChildActive("Levels", true);
    w.ui->DoUiAction(A::NotActiveLevelGroupLeft);
    EXPECT_TRUE(w.Shown("Levels/Arena Panel/Level Group 2"));
    // The callback makes page 2 the active one. Page 1 must be hidden before that, since hiding
    // the active page after the switch would remove the page that has just slid in.
    w.ui->DoUiAction(A::ActiveLevelGroupLeft, [&] { w.ui->SwitchActiveLevelGroup(); });
    w.Seconds(1);
    EXPECT_FALSE(w.Shown("Levels/Arena Panel/Level Group 1"));
    EXPECT_TRUE(w.Shown("Levels/Arena Panel/Level Group 2"));
    EXPECT_EQ(w.ui->ActiveLevelGroupName(), "Level Group 2");
}

TEST(UiActions, AMissingGroupIsLoggedAndCompletesSoNoTransitionLocksTheGate) {
    UiWorld w;
    engine::Log::SetCapture(true);
    bool done = false;
    // The gate is closed by hand, so it can read open afterwards only if the missing row still
    // completes.
    w.ui->inTransition = true;
    w.ui->ProcessTweenGroups({{"Nowhere", "In", ""}}, true, [&] { done = true; });
    w.Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(w.ui->inTransition);
    EXPECT_NE(engine::Log::TakeCaptured().find("Not found: Nowhere > In"), std::string::npos);
}

TEST(UiActions, FlashShowsAtItsAmountFadesOutThenHides) {
    UiWorld w;
    w.ui->DoFlash(engine::Color{1, 0, 0, 1}, 0.35f, 0.2f);
    auto* group = w.Child("Flash")->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(w.Shown("Flash"));
    EXPECT_FLOAT_EQ(group->alpha, 0.35f);
    // Halfway through the 0.2 s fade the alpha has dropped but the object is still on; at 0.25 s
    // the fade is over and it is hidden.
    w.Seconds(0.1f);
    EXPECT_LT(group->alpha, 0.35f);
    w.Seconds(0.15f);
    EXPECT_FALSE(w.Shown("Flash"));
}
