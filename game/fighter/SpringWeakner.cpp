/*
 * Drives one joint's spring from the limb's contacts. Start maps the object's name to an index
 * into the fighter's limb lists; the collision callbacks then keep a list of touching pairs, and a
 * tween starts only when that list gains its first entry or loses its last. The tween reads the
 * spring from the joint but writes it through the fighter by index, so both the controller and the
 * hinge must be found for anything to change.
 */
#include "game/fighter/SpringWeakner.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"

namespace {
constexpr const char* kNoWeaknerTag = "noWeakner";
}

void SpringWeakner::Fields(engine::FieldList<SpringWeakner>& f) { f("weaknessTime", &SpringWeakner::weaknessTime); }

void SpringWeakner::Awake() { hinge = GetComponent<engine::ConfigurableJoint>(); }

void SpringWeakner::Start() {
    controller = GetComponentInParent<HumanidController>();
    std::string limbName = object().name;
    // Enumerator names cannot hold spaces, so an object called "Lower Arm" is looked up as
    // "Lower_Arm".
    std::replace(limbName.begin(), limbName.end(), ' ', '_');
    std::optional<HumanidController::Rbs> limb = Quor::Utils::EnumFromString<HumanidController::Rbs>(limbName);
    if (!limb) {
        engine::LogWarning("SpringWeakner", object().Path(), ": '", object().name,
                           "' is no fighter limb, so it has no spring to soften; the component is off");
        // The index is still 0 here, which could also be a real limb; switching off makes the
        // collision callbacks return early, so they do not act on that limb.
        SetEnabled(false);
        return;
    }
    limbDataIndex = static_cast<int>(*limb);
}

void SpringWeakner::SetHingeSpring(float x) {
    HumanidController* fighter = controller.Get();
    if (!fighter || limbDataIndex >= static_cast<int>(fighter->limbDatas.size())) return;
    if (fighter->limbDatas[static_cast<size_t>(limbDataIndex)].useSpring) fighter->SetAngularXDriveSpring(limbDataIndex, x);
}

// This writes no spring value itself. A pair still in contact is added again by its next stay
// event, which takes the count from 0 to 1 and softens the limb anew.
void SpringWeakner::Reset() {
    collisionCount = 0;
    touching_.clear();
    KillTweens();
}

bool SpringWeakner::Counts(const engine::Collision& collision) {
    const engine::Object* other = collision.gameObject();
    // With no object there is no tag to exempt the contact, so it counts.
    return !other || other->tag != kNoWeaknerTag;
}

SpringWeakner::Pair SpringWeakner::PairOf(const engine::Collision& collision) {
    return {collision.thisCollider, collision.collider};
}

void SpringWeakner::Touch(const engine::Collision& collision) {
    if (!enabled() || !Counts(collision)) return;
    Pair pair = PairOf(collision);
    // Enter and stay both arrive here, so a lasting contact finds its pair already listed and must
    // not be added twice, or one exit would not clear it.
    if (std::find(touching_.begin(), touching_.end(), pair) != touching_.end()) return;
    touching_.push_back(pair);
    collisionCount = static_cast<int>(touching_.size());
    if (collisionCount == 1) Soften();
}

void SpringWeakner::OnCollisionEnter(const engine::Collision& collision) { Touch(collision); }
void SpringWeakner::OnCollisionStay(const engine::Collision& collision) { Touch(collision); }

void SpringWeakner::OnCollisionExit(const engine::Collision& collision) {
    if (!enabled()) return;
    auto it = std::find(touching_.begin(), touching_.end(), PairOf(collision));
    // An exempt contact was never listed and stops here. Going on would erase the end iterator,
    // which is undefined.
    if (it == touching_.end()) return;
    touching_.erase(it);
    collisionCount = static_cast<int>(touching_.size());
    if (collisionCount == 0) Strengthen();
}

// The tweens' callbacks capture this component, so they must not outlive it.
void SpringWeakner::OnDestroy() { KillTweens(); }

bool SpringWeakner::MayChange() const {
    const HumanidController* fighter = controller.Get();
    if (!fighter || fighter->isKnockedOut) return false;
    auto limb = static_cast<size_t>(limbDataIndex);
    // A limb index beyond the end of limpLimbs is taken as not limp.
    return limb >= fighter->limpLimbs.size() || !fighter->limpLimbs[limb];
}

void SpringWeakner::KillTweens() {
    weaknessTween.Kill();
    strengthenTween.Kill();
}

void SpringWeakner::Soften() {
    // Both tweens write the same spring, so the running one ends before the other begins. This
    // happens even when MayChange then refuses a new one.
    KillTweens();
    if (MayChange()) weaknessTween = TweenSpringTo(0, weaknessTime);
}

void SpringWeakner::Strengthen() {
    KillTweens();
    const HumanidController* fighter = controller.Get();
    // MayChange is false for a missing fighter, so testing it first guards the dereference after
    // it.
    if (!MayChange() || limbDataIndex >= static_cast<int>(fighter->limbDatas.size())) return;
    // The target is the initial spring, not the value at first touch, so a softening cut short
    // still returns to full strength. With weaknessTime at 0.75 this takes 0.375 seconds.
    strengthenTween = TweenSpringTo(fighter->limbDatas[static_cast<size_t>(limbDataIndex)].initialSpring, weaknessTime * 0.5f);
}

engine::TweenHandle SpringWeakner::TweenSpringTo(float spring, float seconds) {
    engine::ConfigurableJoint* joint = hinge.Get();
    if (!joint) return {};
    // The default clock is the unscaled one: slow motion does not stretch the softening.
    return engine::Tweens().To<float>([this] { return hinge ? hinge->angularXDrive().positionSpring : 0.f; },
                                      [this](float x) { SetHingeSpring(x); }, spring,
                                      {.duration = seconds, .owner = &object()});
}
