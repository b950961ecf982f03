/*
 * Checks when a strike's hit area is switched on and off, and which calls may change that. Most
 * tests call StartStrike or StopStrike directly, run frames and watch the area on the striking
 * limb; the last goes through the player's buttons and the animation clip. Times come from the
 * strike data itself, so the tests follow the tuning. Others cover bad indexes, the choice among
 * several areas on a limb and the mapping of front and back to left and right.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "game/control/PlayerInput.h"
#include "game/fighter/Muscle.h"
#include "game/combat/StrikeArea.h"

using namespace engine;
using fighter_world::FighterWorld;
using Rbs = HumanidController::Rbs;
using Strikes = CombatTypes::Strikes;

namespace {
int I(Rbs r) { return static_cast<int>(r); }

// The arena is declared before the fighter because members are built in that order and Spawn needs
// a living arena. One frame runs before each test starts.
class StrikeWindows : public ::testing::Test {
protected:
    void SetUp() override { arena.Frames(1); }
    // Dereferences the lookup unchecked, so it must be given a strike that has a record.
    const StrikeData& Strike(Strikes s) const { return *fighter->GetStrikeData(static_cast<int>(s)); }
    // The limb's slot must be filled and have an area below it; an empty slot would be
    // dereferenced.
    StrikeArea* Area(Rbs limb) const { return fighter->rbs[static_cast<size_t>(I(limb))]->GetComponentInChildren<StrikeArea>(); }
    bool Cancelable() const { return fighter->Animator()->GetBool("AnimIsCancelable"); }
    /// Runs real seconds and reports whether the area was on in any of those frames.
    bool OnDuring(StrikeArea* area, float seconds) {
        bool on = false;
        // Adding 0.5 rounds to the nearest frame, so a quotient of 11.99 runs 12 frames and not
        // 11.
        for (int i = 0; i < static_cast<int>(seconds / fighter_world::kFrame + 0.5f); ++i) {
            arena.Frames(1);
            // Remembers a hit without leaving the loop, so the full time passes either way and
            // later steps can count on it.
            on = on || area->isActive;
        }
        return on;
    }
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
};
}  // namespace

TEST_F(StrikeWindows, TheAreaIsOnFromItsStartTimeForItsDurationInGameTime) {
    // At half speed each game second takes two real ones, so the tuned times are divided by scale.
    // The checks fall 0.04 real seconds before and after each edge of the window, which leaves
    // room for frame rounding.
    const float scale = 0.5f, margin = 0.04f;
    arena.world->time().timeScale = scale;
    const StrikeData& punch = Strike(Strikes::DefaultOffenseUp);
    StrikeArea* area = Area(punch.strikeLimb);
    fighter->StartStrike(0);
    EXPECT_EQ(fighter->lastActivatedStrikeArea.Get(), area);
    EXPECT_FALSE(OnDuring(area, punch.strikeAreaActiveStartTime / scale - margin));
    arena.Seconds(2 * margin);
    EXPECT_TRUE(area->isActive);
    // The previous check stood one margin after the opening, so taking off two margins lands one
    // margin before the close.
    arena.Seconds(punch.strikeAreaActiveDuration / scale - 2 * margin);
    EXPECT_TRUE(area->isActive);
    arena.Seconds(2 * margin);
    EXPECT_FALSE(area->isActive);
}

TEST_F(StrikeWindows, TheDoubleTapCancelWindowRunsOnRealTimeThenTheStrikeIsAttacking) {
    // With time at a quarter speed, a 0.3 second buffer counted in game time would last 1.2 real
    // seconds. The checks at 0.25 and 0.35 real seconds tell the two clocks apart.
    arena.world->time().timeScale = 0.25f;
    fighter->doubleDownBuffer = 0.3f;
    ASSERT_EQ(Strike(Strikes::DefaultOffenseDoubleDownHold).cancelableType, CombatTypes::StrikeCancelableType::DoubleDownBuffer);
    fighter->StartStrike(2);
    arena.Seconds(0.25f);
    EXPECT_TRUE(Cancelable());
    EXPECT_EQ(fighter->actionState, ControllerBase::ActionStates::None);
    arena.Seconds(0.1f);
    EXPECT_FALSE(Cancelable());
    EXPECT_EQ(fighter->actionState, ControllerBase::ActionStates::Attacking);
}

TEST_F(StrikeWindows, ALimpStrikingLimbOpensNoWindowButTheStrikeAndCancelFlagStillChange) {
    // Starts from another index so that the change to 0 is visible.
    fighter->strikeIndex = 4;
    const StrikeData& punch = Strike(Strikes::DefaultOffenseUp);
    fighter->StartLimpLimb(I(punch.strikeLimb));
    fighter->StartStrike(0);
    EXPECT_EQ(fighter->strikeIndex, 0);
    EXPECT_TRUE(Cancelable());
    // Watches past the end of the whole window, so an opening that came late would be caught too.
    EXPECT_FALSE(OnDuring(Area(punch.strikeLimb), punch.strikeAreaActiveStartTime + punch.strikeAreaActiveDuration + 0.1f));
}

TEST_F(StrikeWindows, AnUncancelableStopOnlyEndsTheWindowWhenForced) {
    const StrikeData& breaker = Strike(Strikes::DefaultDefenseDoubleDownChargeRelease);
    ASSERT_EQ(breaker.cancelableType, CombatTypes::StrikeCancelableType::None);
    StrikeArea* area = Area(breaker.strikeLimb);
    fighter->StartStrike(1);
    // This plain stop comes before the window opens, and the strike must carry on and open it
    // regardless.
    fighter->StopStrike(0);
    EXPECT_TRUE(OnDuring(area, breaker.strikeAreaActiveStartTime + 0.05f));
    fighter->StopStrike(0);
    EXPECT_TRUE(area->isActive);
    // An argument of 1 forces the stop, where 0 is refused for a strike that cannot be cancelled.
    fighter->StopStrike(1);
    EXPECT_FALSE(area->isActive);
    // Watches for another full duration, so a pending timer that switched the area back on would
    // show.
    EXPECT_FALSE(OnDuring(area, breaker.strikeAreaActiveDuration));
}

TEST_F(StrikeWindows, ACancelableStrikeStopsOnAPlainStop) {
    const StrikeData& punch = Strike(Strikes::DefaultOffenseUp);
    fighter->StartStrike(0);
    // Stopped before its start time, so the pending opening must be dropped as well.
    fighter->StopStrike(0);
    EXPECT_FALSE(OnDuring(Area(punch.strikeLimb), punch.strikeAreaActiveStartTime + punch.strikeAreaActiveDuration + 0.1f));
}

TEST_F(StrikeWindows, ANewStrikeSwitchesOffTheAreaAnEarlierStrikeLeftOn) {
    const StrikeData& punch = Strike(Strikes::DefaultOffenseUp);
    const StrikeData& breaker = Strike(Strikes::DefaultDefenseDoubleDownChargeRelease);
    // On a shared limb the second strike could switch the same area on again, and the checks below
    // would prove nothing.
    ASSERT_NE(punch.strikeLimb, breaker.strikeLimb);
    StrikeArea* punchArea = Area(punch.strikeLimb);
    fighter->StartStrike(0);
    ASSERT_TRUE(OnDuring(punchArea, punch.strikeAreaActiveStartTime + 0.05f));
    fighter->StartStrike(1);
    EXPECT_FALSE(punchArea->isActive);
    EXPECT_FALSE(OnDuring(punchArea, 1));
}

TEST_F(StrikeWindows, IndexesThatNameNoStrikeOrStateChangeNothing) {
    // A valid, non-default value, so that any write by a rejected call would show.
    fighter->strikeIndex = 2;
    const int specials = static_cast<int>(arena.combatManager->specialStrikeDatas.size());
    // The values cover a negative index, one past the fighter's list, 9 just below the special
    // strikes that begin at 10, one past the last special, and a far value.
    for (int bad : {-1, static_cast<int>(fighter->strikes.size()), 9, 10 + specials, 99}) {
        fighter->StartStrike(bad);
        EXPECT_EQ(fighter->strikeIndex, 2) << bad;
        EXPECT_FALSE(Cancelable()) << bad;
    }
    EXPECT_EQ(fighter->lastActivatedStrikeArea.Get(), nullptr);
    fighter->SetActionState(2);
    fighter->SetMovementState(1);
    // Valid states are set first, 2 for Attacking and 1 for WalkForward, so a bad value that was
    // stored or reset the state would be noticed.
    for (int bad : {-1, 4, 99}) fighter->SetActionState(bad);
    for (int bad : {-1, 5, 99}) fighter->SetMovementState(bad);
    EXPECT_EQ(fighter->actionState, ControllerBase::ActionStates::Attacking);
    EXPECT_EQ(fighter->movementState, ControllerBase::MovementStates::WalkForward);
}

TEST_F(StrikeWindows, TheHighestPriorityMatchingAreaIsChosenWhateverTheOrder) {
    const Rbs limb = Strike(Strikes::DefaultOffenseUp).strikeLimb;
    Object& forearm = fighter->rbs[static_cast<size_t>(I(limb))]->object();
    auto add = [&](StrikeAreaTypes::StrikeAreaId id, int priority) {
        Object* o = arena.world->CreateObject("Extra Area");
        o->transform().SetParent(&forearm.transform(), false);
        auto* area = o->AddComponent<StrikeArea>();
        area->id = id;
        area->priority = priority;
        return area;
    };
    using Id = StrikeAreaTypes::StrikeAreaId;
    // Has the highest priority but an id that does not match, so the id has to be filtered before
    // priorities are compared.
    add(Id::B, 9);
    StrikeArea* five = add(Id::AB, 5);
    add(Id::A, 2);
    EXPECT_EQ(fighter->GetHighestPriorityStrikeAreaInActiveLimb(), five);
    // Ties with the AB area at 5; the one found earlier keeps its place.
    add(Id::A, 5);
    EXPECT_EQ(fighter->GetHighestPriorityStrikeAreaInActiveLimb(), five);
}

TEST_F(StrikeWindows, FrontAndBackFollowTheLeadingLeg) {
    using R = HumanidController::RelativeLimb;
    auto* muscle = fighter->GetComponent<Muscle>();
    muscle->leadWithRight["Leg"] = true;
    EXPECT_EQ(fighter->GetRelativeLimb(R::Front_Shin), Rbs::Right_Shin);
    EXPECT_EQ(fighter->GetRelativeLimb(R::Back_Leg), Rbs::Left_Leg);
    muscle->leadWithRight["Leg"] = false;
    EXPECT_EQ(fighter->GetRelativeLimb(R::Front_Leg), Rbs::Left_Leg);
    // Arms have no lead setting here, so a front arm gives no limb, and callers must handle the
    // empty result.
    EXPECT_EQ(fighter->GetRelativeLimb(R::Front_Arm), std::nullopt);
    EXPECT_EQ(fighter->GetRelativeLimb(R::None), std::nullopt);
}

TEST_F(StrikeWindows, APunchTapOpensThePunchWindowThroughItsClip) {
    fighter->Activate(false);
    auto* input = fighter->GetComponent<PlayerInput>();
    StrikeArea* area = Area(Strike(Strikes::DefaultOffenseUp).strikeLimb);
    input->SetOffenseDown(true);
    // Holding the button opens no window; the punch comes from the release, within the next 0.3
    // seconds.
    EXPECT_FALSE(OnDuring(area, 0.2f));
    input->SetOffenseDown(false);
    EXPECT_TRUE(OnDuring(area, 0.3f));
    EXPECT_EQ(fighter->strikeIndex, static_cast<int>(Strikes::DefaultOffenseUp));
}
