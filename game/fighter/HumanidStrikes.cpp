// Strike windows: a clip's strike event picks the strike, finds the area of the striking limb
// that answers it and switches that area on and off on game time; the cancelable window that
// lets a later clip event stop the strike runs on real time.
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "game/fighter/HumanidController.h"
#include "game/fighter/Muscle.h"
#include "game/seams/HumanidDebug.h"
#include "game/combat/StrikeArea.h"

namespace {
using Rbs = HumanidController::Rbs;
constexpr int kStrikeSlots = 10;  // slots 0 to 9; higher indexes name special strikes
}  // namespace

std::string HumanidController::GetLeftOrRightFromFrontOrBack(LeadGroups leadGroup, bool front) const {
    if (leadGroup != LeadGroups::Leg) return "";
    // As the pose drive reads it: a group nobody recorded has the right side leading.
    bool rightLeads = true;
    if (const Muscle* drive = muscle.Get())
        if (auto it = drive->leadWithRight.find(std::string(engine::EnumToString(leadGroup))); it != drive->leadWithRight.end())
            rightLeads = it->second;
    return rightLeads == front ? "Right" : "Left";
}

std::optional<HumanidController::Rbs> HumanidController::GetRelativeLimb(RelativeLimb relativeLimb) const {
    if (relativeLimb == RelativeLimb::None) return std::nullopt;
    const std::string name(engine::EnumToString(relativeLimb));
    const size_t split = name.find('_');
    const std::string part = name.substr(split + 1);
    const LeadGroups group = part == "Arm" || part == "Forearm" ? LeadGroups::Arm : LeadGroups::Leg;
    const std::string side = GetLeftOrRightFromFrontOrBack(group, name.substr(0, split) == "Front");
    if (side.empty()) return std::nullopt;
    return engine::EnumFromString<Rbs>(side + "_" + part);
}

std::optional<HumanidController::Rbs> HumanidController::GetActiveStrikeDataLimb() const {
    const StrikeData* strike = GetActiveStrikeData();
    if (!strike) return std::nullopt;
    return strike->usesRelativeLimb ? GetRelativeLimb(strike->relativeLimb) : std::optional<Rbs>(strike->strikeLimb);
}

StrikeArea* HumanidController::GetHighestPriorityStrikeAreaInActiveLimb() const {
    const StrikeData* strike = GetActiveStrikeData();
    const std::optional<Rbs> limb = GetActiveStrikeDataLimb();
    const size_t index = limb ? static_cast<size_t>(*limb) : rbs.size();
    const engine::Rigidbody* body = index < rbs.size() ? rbs[index].Get() : nullptr;
    if (!strike || !body) return nullptr;
    StrikeArea* best = nullptr;
    for (StrikeArea* area : body->object().GetComponentsInChildren<StrikeArea>(true))
        if (StrikeArea::CompareStrikeIds(strike->id, area->id) && (!best || area->priority > best->priority)) best = area;
    return best;
}

void HumanidController::StartStrike(int newStrikeIndex) {
    if (const auto* debug = GetComponent<HumanidDebug>(); debug && debug->debugStartStrike && debug->debugStrike)
        engine::LogInfo("HumanidController", "Start Strike Index: ", newStrikeIndex, " - Player: ", object().name);
    // An index that names no strike changes nothing, so a bad authored event cannot leave the
    // fighter pointing at a strike that is not there.
    int index = newStrikeIndex;
    if (newStrikeIndex >= 0 && newStrikeIndex < kStrikeSlots) {
        const size_t slot = static_cast<size_t>(newStrikeIndex);
        if (slot >= strikes.size()) return;
        index = static_cast<int>(strikes[slot]);
    }
    const StrikeData* strike = index >= 0 ? GetStrikeData(index) : nullptr;
    if (!strike) return;
    strikeIndex = index;
    if (newStrikeIndex < kStrikeSlots) OpenStrikeWindow(*strike);
    switch (strike->cancelableType) {
        case CombatTypes::StrikeCancelableType::Normal: SetAnimIsCancelable(1); break;
        case CombatTypes::StrikeCancelableType::DoubleDownBuffer: DoAnimIsCancelableDoubleDownBuffer(); break;
        case CombatTypes::StrikeCancelableType::None: break;
    }
}

void HumanidController::OpenStrikeWindow(const StrikeData& strike) {
    const std::optional<Rbs> limb = GetActiveStrikeDataLimb();
    const size_t index = limb ? static_cast<size_t>(*limb) : limpLimbs.size();
    const bool limp = index < limpLimbs.size() && limpLimbs[index];
    if (limp || strike.strikeAreaActiveDuration == 0) return;
    StrikeArea* area = GetHighestPriorityStrikeAreaInActiveLimb();
    // Dropping the earlier window's pending stop would leave its area on for the rest of the
    // round, hitting whatever it touches: switch it off with its window.
    if (StrikeArea* earlier = lastActivatedStrikeArea.Get(); earlier && earlier->isActive) earlier->StopStrike();
    lastActivatedStrikeArea = area;
    startStrikeTween.Kill();
    stopStrikeTween.Kill();
    engine::Handle<StrikeArea> target = area;
    auto switchArea = [target](bool on) {
        return [target, on] {
            if (StrikeArea* a = target.Get()) a->SetActive(on);
        };
    };
    const engine::DelayedCallDef scaled{.clock = engine::TweenClock::Scaled, .owner = &object()};
    startStrikeTween = engine::Tweens().DelayedCall(strike.strikeAreaActiveStartTime, switchArea(true), scaled);
    stopStrikeTween = engine::Tweens().DelayedCall(strike.strikeAreaActiveStartTime + strike.strikeAreaActiveDuration,
                                                   switchArea(false), scaled);
}

void HumanidController::StopStrike(int overrideIsCancelable) {
    if (overrideIsCancelable != 1 && !AnimIsCancelable()) return;
    for (auto* t : {&startStrikeTween, &stopStrikeTween, &doubleDownBufferCancelableTween1, &doubleDownBufferCancelableTween2})
        t->Kill();
    if (StrikeArea* area = lastActivatedStrikeArea.Get(); area && area->isActive) area->StopStrike();
}

bool HumanidController::AnimIsCancelable() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool("AnimIsCancelable");
}

void HumanidController::SetAnimIsCancelable(int value) { SetAnimatorBool("AnimIsCancelable", value == 1); }

void HumanidController::DoAnimIsCancelableDoubleDownBuffer() {
    SetAnimatorBool("AnimIsCancelable", true);
    doubleDownBufferCancelableTween1.Kill();
    doubleDownBufferCancelableTween2.Kill();
    const engine::DelayedCallDef unscaled{.clock = engine::TweenClock::Unscaled, .owner = &object()};
    doubleDownBufferCancelableTween1 =
        engine::Tweens().DelayedCall(doubleDownBuffer, [this] { SetAnimatorBool("AnimIsCancelable", false); }, unscaled);
    doubleDownBufferCancelableTween2 =
        engine::Tweens().DelayedCall(doubleDownBuffer, [this] { actionState = ActionStates::Attacking; }, unscaled);
}

void HumanidController::SetAnimHoldingThrowingKnife(bool value) { SetAnimatorBool("HoldingThrowingKnife", value); }
