/*
 * Turns tree actions into button states on the AiInput, one small step per tick. Setup and Begin
 * fix the ranges and durations, then Tick compares elapsed time, distance or threat with them and
 * either keeps moving or runs a stop. A stop with cancel can take several ticks, so the tasks that
 * use one keep ticking until it returns true. The button state lives in AiInput and outlasts a
 * task, so what a task leaves pressed is what the next one finds.
 */
#include "game/ai/AiActionTasks.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/combat/CombatManager.h"
#include "game/core/Utils.h"

namespace {
/// The stop of a backward move: without cancel release defense; with cancel press offense over
/// the held defense, then release defense, then offense. True once it is done.
bool StopBackward(AiInput& ai, bool doCancel) {
    // Without cancel the offense button is left as it is.
    if (!doCancel) {
        ai.defenseDown = false;
        return true;
    }
    // One button changes per call. From defense held alone, the first call presses offense, the
    // second releases defense, and the third releases offense and returns true.
    if (ai.defenseDown) {
        if (!ai.offenseDown) ai.offenseDown = true;
        else ai.defenseDown = false;
        return false;
    }
    ai.offenseDown = false;
    return true;
}

/// Holds defense (a block) unless the fighter already blocks or the double-tap timer runs.
void HoldBlock(AiInput& ai, const HumanidController& controller) {
    // This only presses, so the caller has to release defense when its block is over.
    if (!ai.IsMyAnimationNamed("Defense Down") && !ai.defenseDown && controller.defenseDoubleDownTime == 0)
        ai.defenseDown = true;
}
}  // namespace

// --- WaitRandom ---------------------------------------------------------------------------------

void WaitRandom::Begin() {
    // A skip ends the task before a time is drawn, so randTime keeps its earlier value.
    if (Quor::Utils::PercentChanceTo(percentChanceToSkip)) End();
    else randTime = engine::Random::Range(minTime.value(), maxTime.value());
}

void WaitRandom::Tick() {
    if (elapsed() >= randTime) End();
}

// --- DoSplits -----------------------------------------------------------------------------------

void DoSplits::Begin() {
    // The flag marks the draw, not randTime itself, so a drawn time of 0 is kept as well.
    if (splitsTime != 0 || randTimeDrawn_) return;
    randTimeDrawn_ = true;
    randTime = engine::Random::Range(minTime.value(), maxTime.value());
}

void DoSplits::Tick() {
    const float duration = splitsTime != 0 ? splitsTime : randTime;
    if (elapsed() < duration) {
        // AiInput::DoSplits presses or releases both buttons on alternate calls until the splits
        // state plays, so it has to be called on each tick.
        ai().DoSplits();
        return;
    }
    // Both buttons go up before the task ends, so it leaves neither held.
    ai().StopSplits();
    End();
}

// --- MoveDirectionRandTime ----------------------------------------------------------------------

void MoveDirectionRandTime::Begin() { randTime = engine::Random::Range(minTime.value(), maxTime.value()); }

void MoveDirectionRandTime::Tick() {
    // A direction other than Defense moves forward.
    const bool back = direction == CombatTypes::Intent::Defense;
    // Once the time is up only the stop runs: moving on would press again what the stop releases.
    if (elapsed() < randTime) {
        if (back) MoveBack();
        else MoveForward();
        return;
    }
    // A cancelled stop returns false at first, so the task can outlive randTime by a few ticks.
    if (back ? StopBackward(ai(), doCancel) : ai().StopForwardMovement(doCancel)) End();
}

void MoveDirectionRandTime::MoveBack() {
    AiInput& input = ai();
    // Close to the spikes the task ends at once instead of waiting for randTime.
    if (input.IsTooCloseToSpikes()) {
        input.offenseDown = false;
        End();
        return;
    }
    input.offenseDown = false;
    HoldBlock(input, controller());
}

void MoveDirectionRandTime::MoveForward() { ai().MoveForwardNormal(); }

// --- MoveOutOfEnemyAttackRange ------------------------------------------------------------------

void MoveOutOfEnemyAttackRange::Setup() {
    // No target, a target that is not a HumanidController, or one without an active strike gives
    // range 0; Tick then stops at any distance above 0.
    auto* target = dynamic_cast<HumanidController*>(ai().TargetController());
    const StrikeData* strike = target ? target->GetActiveStrikeData() : nullptr;
    attackRange = strike ? strike->strikeMaxAttackRange : 0;
}

void MoveOutOfEnemyAttackRange::Tick() {
    AiInput& input = ai();
    // OpponentDistance returns the largest float when a root is missing, so losing the opponent
    // also leads to the stop.
    if (input.OpponentDistance() > attackRange) {
        if (StopBackward(input, doCancel)) End();
        return;
    }
    // StopBackMovement changes the buttons, so it must stay behind the spikes test and not run on
    // an ordinary tick.
    if (input.IsTooCloseToSpikes() && input.StopBackMovement(doCancel)) {
        End();
        return;
    }
    if (!input.defenseDown) input.defenseDown = true;
}

// --- MoveToAttackRange --------------------------------------------------------------------------

void MoveToAttackRange::Fields(engine::FieldList<MoveToAttackRange>& f) {
    f("doCancel", &MoveToAttackRange::doCancel)("strikeDataIndex", &MoveToAttackRange::strikeDataIndex);
}

void MoveToAttackRange::Begin() {
    const CombatManager* combat = CombatManager::i.Get();
    // The cast turns a negative index into a very large one, which the size check rejects; the
    // range is then 0.
    const auto index = static_cast<size_t>(strikeDataIndex.index);
    attackRange = combat && index < combat->strikeDatas.size() ? combat->strikeDatas[index].strikeMaxAttackRange : 0;
}

void MoveToAttackRange::Tick() {
    AiInput& input = ai();
    // The target check is needed because a missing target counts as infinitely far, which would
    // keep the fighter walking with nobody to reach. The end of the chain also leads to the stop.
    if (input.isInChainLimit() && input.OpponentDistance() > attackRange && input.TargetRootTransform()) {
        input.MoveForwardNormal();
        return;
    }
    if (input.StopForwardMovement(doCancel)) End();
}

// --- MoveToRange --------------------------------------------------------------------------------

void MoveToRange::Fields(engine::FieldList<MoveToRange>& f) {
    f("inOrOut", &MoveToRange::inOrOut)("rangeObject", &MoveToRange::rangeObject)("targetRange", &MoveToRange::targetRange)(
        "speed", &MoveToRange::speed)("untilInterupt", &MoveToRange::untilInterupt)(
        "rangeDistance", &MoveToRange::rangeDistance)("waitBetweenDashes", &MoveToRange::waitBetweenDashes)(
        "doInCancel", &MoveToRange::doInCancel)("doOutCancel", &MoveToRange::doOutCancel);
}

void MoveToRange::Tick() {
    // Without a target this is false, so In walks forward and Out runs its stop.
    const bool inRange = ai().IsWithinRange(rangeObject, targetRange, rangeDistance);
    switch (inOrOut) {
        // This tick only picks a side and presses nothing: a fighter inside the range goes Out,
        // one outside goes In. Begin restores the initial value, so each run picks again.
        case InOrOut::InAndOut: inOrOut = inRange ? InOrOut::Out : InOrOut::In; break;
        case InOrOut::Out: MoveOut(inRange); break;
        case InOrOut::In: MoveIn(inRange); break;
    }
}

void MoveToRange::MoveOut(bool inRange) {
    AiInput& input = ai();
    if (!inRange) {
        // With untilInterupt the stop is repeated while out of range, and backing off resumes if
        // the opponent closes in.
        if (input.StopBackMovement(doOutCancel) && !untilInterupt) End();
        return;
    }
    // Spikes end the task even when untilInterupt is set.
    if (input.IsTooCloseToSpikes() && input.StopBackMovement(doOutCancel)) {
        End();
        return;
    }
    if (speed == AiInput::MoveSpeed::quick) input.MoveBackQuick(waitBetweenDashes);
    else input.MoveBackNormal();
}

void MoveToRange::MoveIn(bool inRange) {
    AiInput& input = ai();
    if (inRange) {
        if (input.StopForwardMovement(doInCancel) && !untilInterupt) End();
        return;
    }
    // At the end of the chain the fighter stops but the task goes on, so it can advance again once
    // the limit allows.
    if (!input.isInChainLimit()) input.StopForwardMovement(doInCancel);
    else if (speed == AiInput::MoveSpeed::quick) input.MoveForwardQuick(waitBetweenDashes);
    else input.MoveForwardNormal();
}

// --- Responses ----------------------------------------------------------------------------------

void BlockWhile::Tick() {
    AiInput& input = ai();
    // Both overrides of ShouldKeepBlocking already answer false near spikes; testing it here keeps
    // the rule for another override.
    if (!ShouldKeepBlocking() || input.IsTooCloseToSpikes()) {
        input.defenseDown = false;
        End();
        return;
    }
    HoldBlock(input, controller());
}

void ResponseDashBack::Tick() {
    if (ai().ShouldRespondToAttack()) {
        ai().MoveBackQuick(waitBetweenDashes);
        return;
    }
    // Dash taps can leave defense pressed, so it is released before the task ends.
    ai().defenseDown = false;
    End();
}

void ResponseSplits::Tick() {
    if (ai().ShouldRespondToAttack()) {
        ai().DoSplits();
        return;
    }
    ai().StopSplits();
    End();
}

// --- StayOnScreen -------------------------------------------------------------------------------

void StayOnScreen::Setup() {
    camera = engine::Camera::Main(agent().world());
    if (const CombatManager* combat = CombatManager::i.Get()) {
        edgeBuffer = combat->edgeBuffer;
        edgeBufferBuffer = combat->edgeBufferBuffer;
        rushEdgeBuffer = combat->rushEdgeBuffer;
    }
}

void StayOnScreen::Tick() {
    engine::Transform* own = ai().RootTransform();
    // Looks again when Setup found no camera or the handle has since become empty.
    if (!camera) camera = engine::Camera::Main(agent().world());
    if (!own || !camera) {
        End();
        return;
    }
    const float in = ai().DistanceFromEdgeBehind(*camera);
    // The distance is to the view edge behind the fighter. With rushEdgeBuffer 1, edgeBuffer 2 and
    // edgeBufferBuffer 0.5, a distance of 0.8 rushes, 1.5 and 2.4 walk, and 2.5 starts the stop.
    if (in < rushEdgeBuffer) Rush();
    else if (in < edgeBuffer + edgeBufferBuffer) WalkIn();
    else if (ai().StopForwardMovement(doCancel)) End();
}

void StayOnScreen::Rush() {
    AiInput& input = ai();
    if (input.IsMyAnimationNamed("Offense Double Down")) {
        input.offenseDown = false;
        return;
    }
    waitTime = std::max(0.f, waitTime - engine::Time::deltaTime());
    input.defenseDown = false;
    if (waitTime > 0) return;
    // While the double-tap timer runs, a held button is released and the next tick presses it
    // again, which starts the pause. Unlike AiInput's DashTap, this does not wait for the timer to
    // drop below half the buffer.
    if (controller().offenseDoubleDownTime > 0) {
        if (input.offenseDown) {
            input.offenseDown = false;
        } else {
            input.offenseDown = true;
            waitTime = waitBetweenDashes;
        }
    } else {
        input.offenseDown = !input.offenseDown;
    }
}

void StayOnScreen::WalkIn() {
    AiInput& input = ai();
    if (input.IsMyAnimationNamed("Offense Double Down")) {
        input.offenseDown = false;
        return;
    }
    input.defenseDown = false;
    // Toggles until the walk state plays, then keeps the button held.
    if (!input.IsMyAnimationNamed("Offense Down")) input.offenseDown = !input.offenseDown;
}
