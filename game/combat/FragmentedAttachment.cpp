/*
 * Takes the pieces of a breakable attachment through their cycle: record their home poses, hide
 * them, throw them, freeze them and blend them back. The vectors fragments, fragmentPositions and
 * fragmentRotations run in parallel, so one index means the same piece in all three.
 * SetupFragmentsFacing has to run before InitFragments, because it walks the children of
 * "Fragments" and InitFragments moves those children away. The return flight has two halves: the
 * tween merely writes movePercent, and StepReturnFlight must be called each frame to turn that
 * number into movement.
 */
#include "game/combat/FragmentedAttachment.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/combat/HitsManager.h"
#include "game/combat/StrikeArea.h"
#include "game/core/TimeManager.h"
#include "game/fighter/HumanidController.h"

namespace {
// A positive angle turns x towards y: (1, 0) by 90 degrees gives (0, 1). z passes through
// unchanged.
engine::Vec3 TurnedAboutZ(engine::Vec3 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

engine::Object* FirstChild(engine::Object& o) {
    engine::Transform* child = o.transform().GetChild(0);
    return child ? &child->object() : nullptr;
}
}  // namespace

void FragmentedAttachment::Fields(engine::FieldList<FragmentedAttachment>& f) {
    using F = FragmentedAttachment;
    f.Inherit<AttachementBase>();
    f("entityHitResponses", &F::entityHitResponses)("destroyedForceMulti", &F::destroyedForceMulti)(
        "maxAngularVelocity", &F::maxAngularVelocity)("rotationTorque", &F::rotationTorque)(
        "rotationTorqueCurve", &F::rotationTorqueCurve)("forceVariant", &F::forceVariant)(
        "forceVarientCurve", &F::forceVarientCurve)("forceVectorRotation", &F::forceVectorRotation)(
        "forceVectorRotationCurve", &F::forceVectorRotationCurve)("armorBreakEffectPrefab", &F::armorBreakEffectPrefab)(
        "armorHitEffectColor", &F::armorHitEffectColor)("effectColorLerpAmount", &F::effectColorLerpAmount)(
        "spawnMoveEase", &F::spawnMoveEase)("spawnMoveTimeMulti", &F::spawnMoveTimeMulti)("baseScale", &F::baseScale);
}

engine::Rigidbody* FragmentedAttachment::LimbBody(const HumanidController& wearer, HumanidTypes::Rbs limb) {
    // The enum value doubles as the slot in rbs, so a rig with a shorter list is caught here
    // before indexing.
    size_t index = static_cast<size_t>(limb);
    return index < wearer.rbs.size() ? wearer.rbs[index].Get() : nullptr;
}

void FragmentedAttachment::AppendHitResponses() {
    // The search starts at the parent, so a HitController on this object itself is passed over.
    HitController* table = object().parent() ? object().parent()->GetComponentInParent<HitController>() : nullptr;
    if (!table) {
        engine::LogWarning("Armor", object().Path(), " is worn by nothing that can be hit");
        return;
    }
    // Binding is done on a copy, which leaves this object's own entry as it was authored.
    EntityHitResponse entry = entityHitResponses;
    // Only a listener with neither an authored nor a resolved target is aimed here. One whose
    // authored target has not resolved keeps its reference.
    for (HitResponse& response : entry.hitResponses)
        for (HitResponseListener& listener : response.onHit.listeners)
            if (!listener.target.authored() && !listener.target.Get()) listener.target.Set(&object());
    // The entry goes last and the lookup takes the first match, so an earlier entry that answers
    // the same name and attack type wins. Each call adds another entry.
    table->entityHitResponses.push_back(std::move(entry));
}

void FragmentedAttachment::InitFragments() {
    engine::Object* parent = object().FindChild("Fragments");
    fragmentsParent = parent;
    if (!parent) return;
    // The handles are gathered in a pass of their own, because the SetParent calls below change
    // the child list being walked here.
    for (engine::Transform* child : parent->transform().children()) fragments.emplace_back(&child->object());
    DisableFragments();
    engine::World& world = object().world();
    engine::Object* frags = world.CreateObject("frags", world.Find("Arena"));
    frags->transform().SetPosition(parent->transform().position());
    // The pieces no longer inherit this object's scale once they hang under "frags", so it is
    // copied over. x serves for both x and y.
    float s = transform().localScale().x;
    frags->transform().SetLocalScale({s, s, 1});
    engine::Vec3 home = parent->transform().position(), homeAngles = parent->transform().eulerAngles();
    for (auto& handle : fragments) {
        engine::Transform& t = handle->transform();
        // The offset is stored as if the parent were not turned. With the parent at (5, 0) turned
        // 90 degrees, a piece at (5, 2) has offset (0, 2) and is stored as (2, 0).
        fragmentPositions.push_back(TurnedAboutZ(t.position() - home, -homeAngles.z));
        fragmentRotations.push_back(t.eulerAngles() - homeAngles);
        t.SetParent(&frags->transform(), true);
    }
}

void FragmentedAttachment::SetupFragmentsFacing(HumanidTypes::FacingSide facingSide) {
    engine::Object* parent = object().FindChild("Fragments");
    if (!parent) return;
    bool left = facingSide == HumanidTypes::FacingSide::Left;
    for (engine::Transform* child : parent->transform().children()) {
        child->SetLocalEulerAngles({0, left ? 180.f : 0.f, 0});
        engine::Vec3 p = child->localPosition();
        // The sign comes from the side alone, so calling this again for the same side changes
        // nothing: 0.3 becomes -0.3 when facing left and stays -0.3. Plain negation would flip it
        // back.
        p.x = left ? -std::abs(p.x) : std::abs(p.x);
        child->SetLocalPosition(p);
    }
}

// A piece is nested three deep: the body sits on the piece, the collider on its first child, and
// the visible object on that child's first child. A missing level is skipped.
void FragmentedAttachment::SetFragmentEnabled(engine::Object& fragment, bool enabled) {
    // A piece at home is hidden and leaves the physics world altogether, so whole kit costs
    // the fight's physics nothing.
    engine::Object* shape = FirstChild(fragment);
    auto* mesh = shape ? shape->GetComponent<engine::MeshCollider>() : nullptr;
    auto* body = fragment.GetComponent<engine::Rigidbody>();
    // Kinematic and trigger are the inverse of enabled: a released piece is dynamic and solid.
    if (body) body->SetKinematic(!enabled);
    if (mesh) mesh->SetTrigger(!enabled);
    if (body) body->SetEnabled(enabled);
    if (mesh) mesh->SetEnabled(enabled);
    if (engine::Object* visual = shape ? FirstChild(*shape) : nullptr) visual->SetActive(enabled);
}

void FragmentedAttachment::DisableFragments() {
    for (auto& f : fragments)
        if (f) SetFragmentEnabled(*f, false);
}

float FragmentedAttachment::FragmentShare(size_t index) const {
    // With five pieces, index 2 gives 2 / 4 = 0.5. The size test keeps a lone piece from dividing
    // by zero.
    return fragments.size() > 1 ? static_cast<float>(index) / static_cast<float>(fragments.size() - 1) : 0.f;
}

float FragmentedAttachment::ShareCurve(const engine::AnimationCurve& curve, size_t index) const {
    return curve.Evaluate(FragmentShare(index));
}

engine::Vec3 FragmentedAttachment::GetFragmentTweenPosition(size_t index) const {
    const engine::Object* parent = fragmentsParent.Get();
    // The fallback is the world origin, not a home pose, so callers should keep the index within
    // the recorded pieces.
    if (!parent || index >= fragmentPositions.size()) return {0, 0, 0};
    const engine::Transform& t = parent->transform();
    // Reverses the storing step in InitFragments using the parent's present pose, so home moves
    // and turns with the "Fragments" object.
    return t.position() + TurnedAboutZ(fragmentPositions[index], t.eulerAngles().z);
}

engine::Vec3 FragmentedAttachment::GetFragmentTweenRotation(size_t index) const {
    const engine::Object* parent = fragmentsParent.Get();
    if (!parent || index >= fragmentRotations.size()) return {0, 0, 0};
    // Angles add per axis: a piece at 30 under a parent at 10 was stored as 20, and with the
    // parent now at 90 it belongs at 110.
    return parent->transform().eulerAngles() + fragmentRotations[index];
}

void FragmentedAttachment::ThrowFragments(size_t first, size_t count, StrikeArea& strikeArea) {
    const StrikeData* strike = strikeArea.GetActiveStrikeData();
    engine::Vec2 along = strike ? strike->strikeVector : engine::Vec2(0, 0);
    float length = glm::length(along);
    // Dividing a zero vector by its length would give NaN. Without a strike the base stays zero,
    // so the pieces get torque but no directed push.
    engine::Vec3 base = length > 0 ? engine::Vec3(along / length, 0) : engine::Vec3(0, 0, 0);
    const HumanidController* attacker = strikeArea.controller.Get();
    float spin = attacker && attacker->object().tag == "Player1" ? 1.f : -1.f;
    size_t last = std::min(first + count, fragments.size());
    for (size_t i = first; i < last; ++i) {
        engine::Object* fragment = fragments[i].Get();
        auto* body = fragment ? fragment->GetComponent<engine::Rigidbody>() : nullptr;
        if (!body) continue;
        // Hidden pieces do not follow the wearer, so each is put at its current home pose before
        // its body and collider are switched on.
        fragment->transform().SetPositionAndRotation(GetFragmentTweenPosition(i),
                                                     engine::QuatFromEulerDegrees(GetFragmentTweenRotation(i)));
        SetFragmentEnabled(*fragment, true);
        body->SetMaxAngularVelocity(maxAngularVelocity);
        engine::Vec3 direction = TurnedAboutZ(base, forceVectorRotation * ShareCurve(forceVectorRotationCurve, i));
        // The vector goes in without regard to facing, since ApplyHitForce runs it through
        // FacingDirection. ApplyHitForce also adds the area's own multiplier and caps the sum, so
        // large tuning values level off at 2.
        HitsManager::ApplyHitForce(engine::Vec2(direction), strikeArea, *body,
                                   forceVariant * ShareCurve(forceVarientCurve, i) + destroyedForceMulti, false, false);
        body->AddTorque({0, 0, spin * rotationTorque * ShareCurve(rotationTorqueCurve, i)}, engine::ForceMode::Impulse);
    }
}

// Unlike SetFragmentEnabled(false), this leaves the pieces visible and their components enabled,
// so they can be seen flying home.
void FragmentedAttachment::FreezeFragments() {
    for (auto& f : fragments) {
        if (!f) continue;
        if (auto* body = f->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
        engine::Object* shape = FirstChild(*f);
        if (auto* mesh = shape ? shape->GetComponent<engine::MeshCollider>() : nullptr) mesh->SetTrigger(true);
    }
}

float FragmentedAttachment::ReturnFlightSeconds(float moveToSpawnTime) const {
    const TimeManager* time = TimeManager::i.Get();
    float scale = time ? time->globalTimeScaleMulti : 1.f;
    // Clamping the share to 1 keeps the flight within the walk. The tween runs on the scaled
    // clock, hence the time scale factor: 0.8 of a 2 second walk at scale 0.5 gives 0.8 scaled
    // seconds.
    return std::clamp(spawnMoveTimeMulti, 0.f, 1.f) * moveToSpawnTime * scale;
}

void FragmentedAttachment::StartReturnFlight(float seconds, std::function<void()> onHome) {
    // An earlier flight still running would go on writing movePercent alongside the new one.
    movePercentTween.Kill();
    // The setter holds a handle rather than this, so a tick after the attachment is gone does
    // nothing.
    engine::Handle<FragmentedAttachment> self(this);
    movePercentTween = engine::Tweens().FromTo<float>(
        [self](float p) {
            if (FragmentedAttachment* a = self.Get()) a->movePercent = p;
        },
        0.f, 1.f,
        {.duration = seconds,
         .ease = spawnMoveEase,
         .clock = engine::TweenClock::Scaled,
         .owner = engine::Handle<engine::Object>(&object()),
         .onComplete = std::move(onHome)});
}

void FragmentedAttachment::StepReturnFlight(size_t count) {
    // Both ends are excluded: at 0 the flight has not begun, and at 1 it is over and the pieces
    // are no longer moved from here.
    if (!(movePercent > 0 && movePercent < 1)) return;
    size_t last = std::min(count, fragments.size());
    for (size_t i = 0; i < last; ++i) {
        engine::Object* fragment = fragments[i].Get();
        if (!fragment) continue;
        engine::Transform& t = fragment->transform();
        engine::Quat home = engine::QuatFromEulerDegrees(GetFragmentTweenRotation(i));
        // The blend starts from the piece's current pose, not from where it lay, so progress
        // compounds. A piece 8 units from home is 6 away after a step at 0.25, then 3 away after
        // one at 0.5.
        engine::Quat rotation = glm::slerp(t.rotation(), home, movePercent);
        t.SetPositionAndRotation(glm::mix(t.position(), GetFragmentTweenPosition(i), movePercent), rotation);
    }
}

engine::Color FragmentedAttachment::EffectColor(const StrikeArea& strikeArea) const {
    // An armoured strike area shows its armour colour unblended. Otherwise an amount of 0 keeps
    // the attacker's colour and 1 gives armorHitEffectColor.
    if (strikeArea.isArmored) return strikeArea.armorColor;
    return engine::Lerp(strikeArea.ControllerColor(), armorHitEffectColor, effectColorLerpAmount);
}
