/*
 * Runs a target that can be struck on the head again and again. InitController finds the parts it
 * needs, and OnHeadCritHit closes the struck controller to hits and plays the shared feedback. A
 * delayed call on the scaled clock opens it again, and a round reset opens it at once.
 */
#include "game/targets/DummyController.h"

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "game/combat/HitController.h"
#include "game/combat/OnHitResponseEvent.h"
#include "game/targets/TargetHitFeedback.h"

namespace {
constexpr const char* kLog = "DummyController";
}

void DummyController::Fields(engine::FieldList<DummyController>& f) { f.Inherit<ControllerBase>(); }

void DummyController::RegisterHitResponses() {
    HitResponseMethods::Register<DummyController>("OnHeadCritHit", &DummyController::OnHeadCritHit);
}

void DummyController::InitController() {
    ControllerBase::InitController();
    // A missing part is logged and leaves its handle empty; setup goes on, so later users must
    // check for null.
    engine::Object* leg = object().FindChild("Leg");
    root = leg ? leg->GetComponent<engine::Rigidbody>() : nullptr;
    if (!root) engine::LogError(kLog, object().name, ": no rigid body on child \"Leg\"");
    hitController = object().GetComponent<HitController>();
    if (!hitController) engine::LogError(kLog, object().name, ": no HitController");
}

void DummyController::ResetForSetupRound() {
    ControllerBase::ResetForSetupRound();
    if (HitController* hits = hitController.Get()) hits->canBeHit = true;
}

void DummyController::OnDestroy() { onCritHeadHitTween.Kill(); }

void DummyController::HoldOffHits(HitController& struck) {
    struck.canBeHit = false;
    // Only one re-enable call may be pending. After a hit at 0 s, a round reset and a new hit at
    // 0.3 s, the old call would reopen the dummy at 0.5 s instead of 0.8 s.
    onCritHeadHitTween.Kill();
    // A handle, because the struck controller may be destroyed before the delay ends.
    engine::Handle<HitController> again = &struck;
    onCritHeadHitTween = engine::Tweens().DelayedCall(
        kReEnableTime, [again] {
            if (HitController* hits = again.Get()) hits->canBeHit = true;
        },
        {.clock = engine::TweenClock::Scaled, .owner = &object()});
}

void DummyController::OnHeadCritHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& struck) {
    HoldOffHits(struck);
    TargetHitFeedback::Play(object(), strikeArea, collider);
}
