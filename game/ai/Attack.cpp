/*
 * Runs a series of strikes by playing button patterns into AiInput. Setup validates the candidate
 * slots, Begin sets the number of strikes and draws the first, and each Tick either walks towards
 * the opponent or hands over to the pattern for the strike's type. A pattern keeps no step
 * counter: it reads the fighter's animation state and double-tap timer, changes its button at most
 * once, and returns. FinishStrike counts the strike down and draws the next, and the node ends
 * when a pattern finds none left.
 */
#include "game/ai/Attack.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/scene/Time.h"
#include "game/combat/CombatManager.h"
#include "game/seams/ThrowingKnives.h"

namespace {
constexpr int kBreakerSlot = 1;       // becomes the knife throw while a knife is in hand
constexpr int kKnifeThrowStrike = 10;  // the first special strike
}  // namespace

void Attack::Fields(engine::FieldList<Attack>& f) {
    f("attackCount", &Attack::attackCount)("percentChanceFirstAdditionalAttack",
                                           &Attack::percentChanceFirstAdditionalAttack)(
        "percentChanceSecondAdditionalAttack", &Attack::percentChanceSecondAdditionalAttack)(
        "strikeDataIndexes", &Attack::strikeDataIndexes)("childWeights", &Attack::childWeights)(
        "skipIfChainedNotInRange", &Attack::skipIfChainedNotInRange)("moveToAttackRange", &Attack::moveToAttackRange);
}

// --- Choosing a strike --------------------------------------------------------------------------

float Attack::GetWeight(int slot, float weight) const {
    // Only the breaker slot with a knife in hand is boosted: an authored weight of 1 with 2 knives
    // in the pouch becomes 1 + 1 + 0.5 * 2 = 3.
    if (slot != kBreakerSlot || !controller().hasThrowingKnifeInHand) return weight;
    const float knives = static_cast<float>(ThrowingKnives::PouchKnifeCount(controller()).value_or(0));
    return weight + 1 + 0.5f * knives;
}

float Attack::GetTotal(const std::vector<int>& indexes, const std::vector<float>& weights) const {
    float total = 0;
    for (size_t k = 0; k < indexes.size(); ++k) total += GetWeight(indexes[k], weights[k]);
    return total;
}

// The index is unchecked here; Setup has to reject slots beyond the fighter's strikes before a run
// may start.
int Attack::StrikeOfSlot(int slot) const { return static_cast<int>(controller().strikes[static_cast<size_t>(slot)]); }

bool Attack::IsDashBackSlot(int slot) const {
    const auto strike = static_cast<CombatTypes::Strikes>(StrikeOfSlot(slot));
    return strike == CombatTypes::Strikes::DefaultDefenseDoubleDownChargeRelease ||
           strike == CombatTypes::Strikes::HandcuffDefenseDoubleDownChargeRelease;
}

bool Attack::DoStrikeDataIndexesIncludeDashBack() const {
    for (int slot : strikeDataIndexes.slots)
        if (IsDashBackSlot(slot)) return true;
    return false;
}

void Attack::RemoveDashBackMove(std::vector<int>& indexes, std::vector<float>& weights) const {
    // Runs from the back so that an erase shifts only entries already visited; both lists lose the
    // same position because weights pair with slots by position.
    for (size_t k = indexes.size(); k-- > 0;) {
        if (!IsDashBackSlot(indexes[k])) continue;
        indexes.erase(indexes.begin() + static_cast<std::ptrdiff_t>(k));
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

int Attack::GetRandomStrikeDataIndexFromProbabilityWeights(const std::vector<int>& indexes,
                                                          const std::vector<float>& weights) {
    probability = engine::Random::Range(0.f, GetTotal(indexes, weights));
    currentProbability = probability;
    // Subtracts each weight until the rest falls inside one. With weights 1 and 3, a draw of 2.5
    // passes the first, leaves 1.5 and picks the second.
    for (size_t k = 0; k < indexes.size(); ++k) {
        const float weight = GetWeight(indexes[k], weights[k]);
        if (currentProbability < weight) return indexes[k];
        currentProbability -= weight;
    }
    // The draw includes the total itself, which no candidate is below.
    return indexes.back();
}

void Attack::SetStrikeDataIndex() {
    previousDoubleDown = false;
    const std::vector<int>& slots = strikeDataIndexes.slots;
    // A lone slot needs no draw, and is kept even if it is a dash back beside the spikes.
    if (slots.size() == 1) {
        strikeDataIndex = StrikeOfSlot(slots.front());
    } else {
        std::vector<int> indexes = slots;
        std::vector<float> weights = childWeights.weights;
        if (ai().IsTooCloseToSpikesToDashBack() && DoStrikeDataIndexesIncludeDashBack())
            RemoveDashBackMove(indexes, weights);
        // Every candidate a dash back next to the spikes: better one of them than none.
        if (indexes.empty()) {
            indexes = slots;
            weights = childWeights.weights;
        }
        strikeDataIndex = StrikeOfSlot(GetRandomStrikeDataIndexFromProbabilityWeights(indexes, weights));
    }
    const StrikeData* strike = CurrentStrikeData();
    attackRange = strike ? strike->strikeMaxAttackRange : 0;
    attackStarted = false;
}

const StrikeData* Attack::CurrentStrikeData() const {
    const StrikeData* strike = controller().GetStrikeData(strikeDataIndex);
    // The swap is evaluated on every call, so Tick follows the knife throw's record as soon as a
    // knife is in hand, while strikeDataIndex stays unchanged.
    if (strike && strike->strikeType == CombatTypes::StrikeType::DefenseDoubleDownChargeRelease &&
        controller().hasThrowingKnifeInHand)
        return controller().GetStrikeData(kKnifeThrowStrike);
    return strike;
}

// --- Run ----------------------------------------------------------------------------------------

void Attack::Setup() {
    const auto& slots = strikeDataIndexes.slots;
    std::string fault;
    if (slots.empty()) fault = "no strikeDataIndexes";
    else if (slots.size() != childWeights.weights.size()) fault = "strikeDataIndexes and childWeights differ in length";
    // A negative slot turns into a huge size_t in the cast, so the same test rejects it.
    for (int slot : slots)
        if (fault.empty() && static_cast<size_t>(slot) >= controller().strikes.size())
            fault = "strike slot " + std::to_string(slot) + " is beyond the fighter's " +
                    std::to_string(controller().strikes.size()) + " strikes";
    candidatesValid_ = fault.empty();
    if (candidatesValid_) return;
    auto* owner = agent().GetComponent<engine::BehaviourTreeOwner>();
    const engine::BehaviourTree* tree = owner ? owner->current() : nullptr;
    engine::LogError("Attack", tree ? tree->file : std::string("?"), ": ", agent().Path(), ": ", fault,
                     "; the attack does nothing");
}

void Attack::Begin() {
    if (!candidatesValid_) {
        End();
        return;
    }
    notGroundedTimeoutCount = 0;
    attacks = attackCount;
    // The second roll happens only after the first succeeds, so an attackCount of 1 gives 1, 2 or
    // 3 strikes. The tests against 0 keep a draw of exactly 0 from passing a zero chance.
    if (percentChanceFirstAdditionalAttack != 0 && engine::Random::value() * 100 <= percentChanceFirstAdditionalAttack) {
        ++attacks;
        if (percentChanceSecondAdditionalAttack != 0 &&
            engine::Random::value() * 100 <= percentChanceSecondAdditionalAttack)
            ++attacks;
    }
    SetStrikeDataIndex();
    if (!moveToAttackRange && skipIfChainedNotInRange && ai().isChained &&
        ai().OpponentDistance() > attackRange + ai().chainedAttackRangeBuffer)
        End();
}

void Attack::Tick() {
    AiInput& input = ai();
    // attackStarted stops the walk from resuming once a pattern has begun, even if the opponent
    // steps away; attacks > 0 does the same after the last strike, when FinishStrike has cleared
    // attackStarted.
    if (attacks > 0 && moveToAttackRange && !attackStarted && input.OpponentDistanceX() > attackRange) {
        // Without a target the distance reads as large, so this branch is entered and must end the
        // node instead of walking on.
        if (!input.TargetRootTransform() || (input.isChained && !input.isInChainLimit())) {
            End();
            return;
        }
        input.MoveForwardNormal();
        return;
    }
    const StrikeData* strike = CurrentStrikeData();
    if (!strike || (strike->skipIfLimpLimbs && controller().hasALimpLimb)) {
        End();
        return;
    }
    attackStarted = true;
    switch (strike->strikeType) {
        case CombatTypes::StrikeType::OffenseUp: PlayOffenseUp(); break;
        case CombatTypes::StrikeType::OffenseDoubleDownHold: PlayOffenseDoubleDownHold(); break;
        case CombatTypes::StrikeType::DefenseDoubleDownChargeRelease: PlayDefenseDoubleDownChargeRelease(); break;
        default: End(); break;  // a kind with no button pattern would hold the node for ever
    }
}

void Attack::Stop(bool interrupted) {
    // An interrupt can land after PlayOffenseDoubleDownHold has cleared the flag and before it
    // sets it again. The component is looked up because Stop, unlike Begin and Tick, is not behind
    // the cache check.
    if (interrupted && agent().GetComponent<AiInput>()) ai().canTooCloseRespond = true;
}

bool Attack::WaitForLanding() {
    // The count is reset in Begin alone, so all strikes of a run share one allowance of airborne
    // time; once it is passed, they go ahead in the air.
    if (controller().isGrounded || notGroundedTimeoutCount > ai().notGroundedTimeoutTime) return false;
    notGroundedTimeoutCount += engine::Time::deltaTime();
    return true;
}

bool Attack::StrikeLeftAndLanded() {
    if (attacks <= 0) {
        End();
        return false;
    }
    return !WaitForLanding();
}

void Attack::FinishStrike() {
    --attacks;
    SetStrikeDataIndex();
}

// --- Button patterns ----------------------------------------------------------------------------

void Attack::PlayOffenseUp() {
    AiInput& input = ai();
    input.defenseDown = false;
    if (input.IsMyAnimationNamed("Offense Up")) return;
    if (!StrikeLeftAndLanded()) return;
    if (!input.IsMyAnimationNamed("Offense Down")) {
        // A new press waits for the double-tap timer to reach 0, so that it is not taken as a
        // second tap.
        if (!input.offenseDown && controller().offenseDoubleDownTime == 0) input.offenseDown = true;
        return;
    }
    if (!input.offenseDown || WaitForLanding()) return;
    input.offenseDown = false;  // the punch fires on the release
    FinishStrike();
}

void Attack::PlayOffenseDoubleDownHold() {
    AiInput& input = ai();
    input.defenseDown = false;
    if (input.IsMyAnimationNamed("Offense Double Down Hold")) {
        // previousDoubleDown shows that the double tap was seen first, so a Hold state still
        // showing after FinishStrike is not counted again.
        if (!previousDoubleDown) return;
        previousDoubleDown = false;
        input.offenseDown = false;
        FinishStrike();
        return;
    }
    input.canTooCloseRespond = true;
    if (!StrikeLeftAndLanded()) return;
    if (input.IsMyAnimationNamed("Offense Double Down")) {
        if (controller().InputMoveSet() == ControllerBase::InputMoveSets::v2) input.offenseDown = false;
        input.canTooCloseRespond = false;
        previousDoubleDown = true;
        return;
    }
    const float timer = controller().offenseDoubleDownTime;
    // One change per step: press, release while the timer runs, then press again once it drops
    // below half the window. At timer 0 the toggle also frees a button left held, giving a fresh
    // press on the next step.
    if (timer == 0) input.offenseDown = !input.offenseDown;
    else if (input.offenseDown) input.offenseDown = false;
    else if (timer < AiInput::HalfAiDoubleDownBuffer()) input.offenseDown = true;
}

void Attack::PlayDefenseDoubleDownChargeRelease() {
    AiInput& input = ai();
    input.offenseDown = false;
    if (input.IsMyAnimationNamed("Defense Double Down Charge Release")) return;
    if (!StrikeLeftAndLanded()) return;
    if (input.IsMyAnimationNamed("Defense Double Down Charge")) {
        if (!previousDoubleDown) return;
        previousDoubleDown = false;
        input.defenseDown = false;  // the charged strike fires on the release
        FinishStrike();
        return;
    }
    if (input.IsMyAnimationNamed("Defense Double Down")) {
        previousDoubleDown = true;
        return;
    }
    const float timer = controller().defenseDoubleDownTime;
    if (timer > 0) {
        if (input.defenseDown) input.defenseDown = false;
        else if (timer < AiInput::HalfAiDoubleDownBuffer()) input.defenseDown = true;
    } else if (!input.IsMyAnimationNamed("Defense Double Down Hold")) {
        // The Hold state is left out because toggling there would let go of the button before the
        // charge state is reached.
        input.defenseDown = !input.defenseDown;
    }
}
