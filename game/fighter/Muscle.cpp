/*
 * Turns animated bone angles into joint target rotations on each physics step. FixedUpdate walks
 * jointAnimData: DrivenJoint picks the joint, PlainTarget works out the angle from the bone,
 * AimAssisted may alter it when the entry has a target, and the wrapped result is written to the
 * joint. Start fetches the controller and fills leadWithRight; without them the facing and the
 * leading side both default to right.
 */
#include "game/fighter/Muscle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Bone2D.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "game/combat/StrikeData.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"

namespace {
float Wrap180(float degrees) { return Quor::Utils::WrapInRange(degrees, -180, 180); }
float Wrap360(float degrees) { return Quor::Utils::WrapInRange(degrees, 0, 360); }
float LocalZ(const engine::Transform& t) { return t.localEulerAngles().z; }
/// The angle of a rotation about x, degrees (the joint's target).
float XDegrees(const engine::Quat& q) { return glm::degrees(2.f * std::atan2(q.x, q.w)); }
constexpr float kAimFromShift = 0.25f;  // the area must be this far in front of the shoulder
}  // namespace

bool Muscle::FacingRight() const {
    const HumanidController* c = controller.Get();
    return !c || c->facingRight;
}

void Muscle::Start() {
    controller = GetComponent<HumanidController>();
    for (const JointAnimData& e : jointAnimData)
        if (e.isFunctional && e.useSymetricAnim) leadWithRight[e.leadGroup] = true;
}

engine::ConfigurableJoint* Muscle::DrivenJoint(const JointAnimData& entry) const {
    if (!entry.symetricJoint) return entry.limbJoint.Get();
    // A group nobody registered reads as the right side leading.
    auto it = leadWithRight.find(entry.leadGroup);
    return entry.getSymetricAnimJoint(it == leadWithRight.end() || it->second);
}

float Muscle::PlainTarget(const JointAnimData& entry) const {
    const engine::Object* bone = entry.bone.Get();
    if (!bone) return 0;
    // The outer wrap picks the short way round: a bone at 350 with an initial angle of 10 gives
    // 340, which becomes -20.
    float g = Wrap180(Wrap360(LocalZ(bone->transform())) - entry.initialEulerAngle);
    // Entries with a symmetric joint mirror even when ignoreFacingAnim is set; the flag counts
    // only for the others.
    bool mirrored = !FacingRight() && (entry.symetricJoint || !entry.ignoreFacingAnim);
    float v = mirrored ? g : -g;
    // The parent's angle is its joint's current target, so list order matters: an entry placed
    // after the one driving the parent subtracts this step's value, one placed before it the
    // previous step's.
    if (const engine::Object* parent = entry.parentLimb.Get())
        if (const auto* parentJoint = parent->GetComponent<engine::ConfigurableJoint>())
            v -= Wrap180(XDegrees(parentJoint->targetRotation()));
    return v;
}

float Muscle::AimAssisted(const JointAnimData& entry, float v) const {
    const HumanidController* c = controller.Get();
    const engine::Object* target = entry.targetTransform.Get();
    const engine::Object* from = entry.currentAngleToTransform.Get();
    const engine::Object* limb = entry.limb.Get();
    const engine::Object* bone = entry.bone.Get();
    const engine::ConfigurableJoint* joint = entry.limbJoint.Get();
    if (!c || !target || !from || !limb || !bone || !joint) return v;
    bool right = FacingRight();
    engine::Vec3 p = from->transform().position();
    engine::Vec3 s = c->GetArmRootPosition();
    float shifted = p.x + (right ? -kAimFromShift : kAimFromShift);
    // The shifted point must lie strictly beyond the shoulder on the facing side: facing right
    // with the shoulder at x 1, the unshifted point must be past x 1.25. Otherwise the plain angle
    // stands.
    if (right ? !(shifted > s.x) : !(shifted < s.x)) return v;
    const StrikeData* strike = c->GetActiveStrikeData();
    float a = strike ? strike->aimAssistAmount : 0;
    const auto* bone2d = bone->GetComponent<engine::Bone2D>();
    float boneLength = bone2d ? bone2d->length : 0;
    engine::Vec3 o = limb->transform().position() - limb->transform().right() * boneLength * 0.5f;
    engine::Vec3 t = target->transform().position();
    float K = glm::degrees(std::atan2(t.y - o.y, t.x - o.x));
    const engine::Rigidbody* connected = joint->connectedBody();
    float L = connected ? LocalZ(connected->transform()) : 0;
    if (!right) {
        K = Wrap180(Wrap180(K) + 180);
        L = Wrap180(Wrap180(L) + 180);
    }
    float N = Wrap180(K - L);
    // Limits the change to a degrees either way: N 50 and v 30 with a 10 give 10, not 20. The
    // amount must not be negative, because std::clamp needs its low bound at or below its high
    // one.
    float clamped = std::clamp(N - v, -a, a);
    float assisted = Wrap180(v + clamped);
    if (debugAssist) {
        DrawAssist({shifted, p.y, 0}, s, t, o, L, K);
        engine::LogInfo("Muscle", "connectedLimbAngle: ", L, " | angleToTarget: ", K, " | limbName: ", limb->name);
        engine::LogInfo("Muscle", "perfectTargetPos: ", N, " | clamped difference from calced new targetPos: ", clamped,
                        " | newTargetPosition: ", v, " | assistedNewTargetPosition: ", assisted);
    }
    return -assisted;
}

void Muscle::DrawAssist(engine::Vec3 aimFrom, engine::Vec3 shoulder, engine::Vec3 target, engine::Vec3 limbBase,
                        float connectedDegrees, float targetDegrees) const {
    auto* render = object().world().GetSystem<engine::RenderSystem>();
    if (!render) return;
    engine::DebugDraw& draw = render->debug();
    constexpr float kMark = 0.05f, kRay = 5;
    // Cyan marks the shifted aim point, yellow the shoulder, red the target and blue the limb
    // base; the green ray shows connectedDegrees and the blue one targetDegrees.
    draw.WireSphere(aimFrom, kMark, {0, 1, 1, 1});
    draw.WireSphere(shoulder, kMark, {1, 1, 0, 1});
    draw.WireSphere(target, kMark, {1, 0, 0, 1});
    draw.WireSphere(limbBase, kMark, {0, 0, 1, 1});
    auto along = [](float degrees) { return engine::Vec3(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0) * kRay; };
    draw.Ray(limbBase, along(connectedDegrees), {0, 1, 0, 1});
    draw.Ray(limbBase, along(targetDegrees), {0, 0, 1, 1});
}

void Muscle::FixedUpdate() {
    for (const JointAnimData& entry : jointAnimData) {
        if (!entry.isFunctional) continue;
        engine::ConfigurableJoint* driven = DrivenJoint(entry);
        if (!driven) continue;
        float v = PlainTarget(entry);
        if (entry.targetTransform) v = AimAssisted(entry, v);
        // Subtracting a parent's target can leave the range, so the angle is wrapped here: -210
        // becomes 150. The rotation is about x, the axis XDegrees reads back for child entries.
        driven->SetTargetRotation(engine::QuatFromEulerDegrees({Wrap180(v), 0, 0}));
    }
}
