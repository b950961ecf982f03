#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/scene/Object.h"

namespace engine {

using detail::Range;

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRadians = kPi / 180.f;
// Bullet's frame puts the primary axis on its z (index 2), the secondary on x (0), the third on y (1).
constexpr int kBulletLinear[3] = {2, 0, 1};
constexpr int kBulletHinge = 5;

float WrapPi(float a) { return a - 2 * kPi * std::floor((a + kPi) / (2 * kPi)); }
float TwistAboutX(const Quat& q) { return WrapPi(2 * std::atan2(q.x, q.w)); }
bool Dynamic(const btRigidBody& b) { return b.getInvMass() > 0; }


// Springs as implicit (backward Euler) steps: over a step of h the pair's rate moves from r
// towards v* = k·e / (h·k + c) by the share D / (D + C), with C = 1 / (h·(h·k + c)) and D the
// inverse mass of the joint's row. Drives hand Bullet that rate as a motor target, so the
// solver meets it together with the joint and the contacts; any stiffness is stable. (A soft
// row through Bullet's CFM would be neater, but Bullet's joint rows only converge for CFM
// below the row's own inverse mass, which soft springs on light limbs exceed.)
// The joint's frames in world space now. Cheaper than Bullet's calculateTransforms, which
// also works out all six angles.
struct Frames {
    btTransform a, b;
};
Frames WorldFrames(const btGeneric6DofSpring2Constraint& c) {
    return {c.getRigidBodyA().getCenterOfMassTransform() * c.getFrameOffsetA(),
            c.getRigidBodyB().getCenterOfMassTransform() * c.getFrameOffsetB()};
}

// Bullet's measure of the hinge (its Euler z of frame B in frame A): the joint angle.
float HingeAngle(const Frames& f) {
    btMatrix3x3 r = f.a.getBasis().transposeTimes(f.b.getBasis());
    return std::atan2(-r[1][0], r[0][0]);
}

// Bullet's measure of a linear axis: this body's offset along it in frame A.
float LinearOffset(const Frames& f, int axis) {
    return f.a.getBasis().getColumn(axis).dot(f.b.getOrigin() - f.a.getOrigin());
}

struct SpringStep {
    float share;       // D / (D + C)
    float targetRate;  // v*
};
SpringStep Implicit(float stiffness, float damping, float error, float inverseMass, float dt) {
    float soft = damping + dt * stiffness;
    return {inverseMass / (inverseMass + 1 / (dt * soft)), stiffness * error / soft};
}

// The row's inverse mass D as Bullet computes it: angular rows about the axis, linear rows at
// the two anchors along it.
float RowInverseMass(const btGeneric6DofSpring2Constraint& c, const Frames& f, int axis) {
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    if (axis >= 3) {
        btVector3 n = f.a.getBasis().getColumn(axis - 3);
        return a.computeAngularImpulseDenominator(n) + b.computeAngularImpulseDenominator(n);
    }
    btVector3 n = f.a.getBasis().getColumn(axis);
    return a.computeImpulseDenominator(f.a.getOrigin(), n) + b.computeImpulseDenominator(f.b.getOrigin(), n);
}

// How fast Bullet's measure of this axis changes now: the joint angle for the hinge, this
// body's offset along a linear axis.
float AxisRate(const btGeneric6DofSpring2Constraint& c, const Frames& f, int axis) {
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    if (axis >= 3) {
        btVector3 n = f.a.getBasis().getColumn(axis - 3);
        return (a.getAngularVelocity() - b.getAngularVelocity()).dot(n);
    }
    btVector3 n = f.a.getBasis().getColumn(axis);
    btVector3 pa = f.a.getOrigin(), pb = f.b.getOrigin();
    return (b.getVelocityInLocalPoint(pb - b.getCenterOfMassPosition()) -
            a.getVelocityInLocalPoint(pa - a.getCenterOfMassPosition())).dot(n);
}

// A drive as Bullet's velocity motor aimed at the spring's rate after this step. Bullet's
// linear motors run against the offset they measure, hence the sign.
void Drive(btGeneric6DofSpring2Constraint& c, const Frames& f, int axis, JointMotion motion, const JointDrive& d,
           float error, float dt) {
    bool on = motion != JointMotion::Locked && (d.positionSpring > 0 || d.positionDamper > 0);
    c.enableMotor(axis, on);
    if (!on) return;
    SpringStep step = Implicit(d.positionSpring, d.positionDamper, error, RowInverseMass(c, f, axis), dt);
    float rate = AxisRate(c, f, axis);
    float target = rate + (step.targetRate - rate) * step.share;
    c.setTargetVelocity(axis, axis >= 3 ? target : -target);
    c.setMaxMotorForce(axis, std::min(d.maximumForce, std::numeric_limits<float>::max() / 2) * dt);
}

// A limited axis with a limit spring stops softly through Bullet's stop ERP and CFM; Bullet
// needs that CFM below 1 (in units of the row's inverse mass), so the softest stops are
// clamped to kMaxStopCfm, a little stiffer than authored.
constexpr float kMaxStopCfm = 0.5f;
void Soften(btGeneric6DofSpring2Constraint& c, const Frames& f, int axis, JointMotion motion,
            const SoftJointLimitSpring& s, float dt) {
    if (motion != JointMotion::Limited) return;
    float erp = physics_config::kJointErp, cfm = 0;
    if (s.spring > 0) {
        float soft = s.damper + dt * s.spring;
        erp = dt * s.spring / soft;
        cfm = std::min(kMaxStopCfm, 1 / (dt * soft * RowInverseMass(c, f, axis)));
    }
    c.setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
    c.setParam(BT_CONSTRAINT_STOP_CFM, cfm, axis);
}

void RequireDrive(const JointDrive& d, const char* field, ReadContext& ctx) {
    PathStep step(ctx, field);
    detail::Require(d.positionSpring, Range::NonNegative, "positionSpring", ctx);
    detail::Require(d.positionDamper, Range::NonNegative, "positionDamper", ctx);
    detail::Require(d.maximumForce, Range::Positive, "maximumForce", ctx);
}

void RequireSpring(const SoftJointLimitSpring& s, const char* field, ReadContext& ctx) {
    PathStep step(ctx, field);
    detail::Require(s.spring, Range::NonNegative, "spring", ctx);
    detail::Require(s.damper, Range::NonNegative, "damper", ctx);
}

bool UsableAxes(const Vec3& axis, const Vec3& secondary) {
    auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    return finite(axis) && finite(secondary) && glm::length(axis) > 1e-6f &&
           glm::length(glm::cross(glm::normalize(axis), secondary)) > 1e-6f;
}

// Run-time checks of a drive or limit spring, logging the named field when one is bad.
bool AcceptDrive(const JointDrive& d, const std::string& who, const std::string& field) {
    return detail::Accept(d.positionSpring, Range::NonNegative, who, (field + " positionSpring").c_str()) &&
           detail::Accept(d.positionDamper, Range::NonNegative, who, (field + " positionDamper").c_str()) &&
           detail::Accept(d.maximumForce, Range::Positive, who, (field + " maximumForce").c_str());
}

bool AcceptSpring(const SoftJointLimitSpring& s, const std::string& who, const std::string& field) {
    return detail::Accept(s.spring, Range::NonNegative, who, (field + " spring").c_str()) &&
           detail::Accept(s.damper, Range::NonNegative, who, (field + " damper").c_str());
}

bool UsableLimits(float low, float high) {
    return std::isfinite(low) && std::isfinite(high) && low <= high && low >= -180 && high <= 180;
}
}  // namespace

void JointDrive::Fields(FieldList<JointDrive>& f) {
    f("positionSpring", &JointDrive::positionSpring)("positionDamper", &JointDrive::positionDamper)(
        "maximumForce", &JointDrive::maximumForce);
}

void SoftJointLimitSpring::Fields(FieldList<SoftJointLimitSpring>& f) {
    f("spring", &SoftJointLimitSpring::spring)("damper", &SoftJointLimitSpring::damper);
}

void ConfigurableJoint::Fields(FieldList<ConfigurableJoint>& f) {
    f.Inherit<Joint>()("anchor", &ConfigurableJoint::anchor_)("axis", &ConfigurableJoint::axis_)(
        "secondaryAxis", &ConfigurableJoint::secondaryAxis_)("xMotion", &ConfigurableJoint::xMotion_)(
        "yMotion", &ConfigurableJoint::yMotion_)("zMotion", &ConfigurableJoint::zMotion_)(
        "angularXMotion", &ConfigurableJoint::angularXMotion_)("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit_)(
        "highAngularXLimit", &ConfigurableJoint::highAngularXLimit_)(
        "angularXLimitSpring", &ConfigurableJoint::angularXLimitSpring_)("linearLimit", &ConfigurableJoint::linearLimit_)(
        "linearLimitSpring", &ConfigurableJoint::linearLimitSpring_)("angularXDrive", &ConfigurableJoint::angularXDrive_)(
        "xDrive", &ConfigurableJoint::xDrive_)("targetRotation", &ConfigurableJoint::targetRotation_)(
        "targetPosition", &ConfigurableJoint::targetPosition_)("projectionMode", &ConfigurableJoint::projectionMode_)(
        "projectionDistance", &ConfigurableJoint::projectionDistance_);
}

void ConfigurableJoint::CheckAuthored(ReadContext& ctx) const {
    detail::Require(anchor_, Range::Finite, "anchor", ctx);
    if (!UsableAxes(axis_, secondaryAxis_)) {
        PathStep step(ctx, "secondaryAxis");
        ctx.Fail("axis and secondaryAxis must be finite, non-zero and not parallel");
    }
    detail::Require(lowAngularXLimit_, Range::Finite, "lowAngularXLimit", ctx);
    detail::Require(highAngularXLimit_, Range::Finite, "highAngularXLimit", ctx);
    if (!UsableLimits(lowAngularXLimit_, highAngularXLimit_)) {
        PathStep step(ctx, "highAngularXLimit");
        ctx.Fail("expected -180 <= lowAngularXLimit <= highAngularXLimit <= 180 (degrees)");
    }
    RequireSpring(angularXLimitSpring_, "angularXLimitSpring", ctx);
    detail::Require(linearLimit_, Range::Positive, "linearLimit", ctx);
    RequireSpring(linearLimitSpring_, "linearLimitSpring", ctx);
    RequireDrive(angularXDrive_, "angularXDrive", ctx);
    RequireDrive(xDrive_, "xDrive", ctx);
    detail::Require(targetPosition_, Range::Finite, "targetPosition", ctx);
    detail::Require(projectionDistance_, Range::NonNegative, "projectionDistance", ctx);
}

// --- Frame ------------------------------------------------------------------------------------

void ConfigurableJoint::SetAnchor(const Vec3& local) {
    for (int i = 0; i < 3; ++i)
        if (!detail::Accept(local[i], Range::Finite, object().Path(), "ConfigurableJoint anchor")) return;
    anchor_ = local;
    MarkForRebuild();
}

void ConfigurableJoint::SetAxes(const Vec3& axis, const Vec3& secondaryAxis) {
    if (!UsableAxes(axis, secondaryAxis)) {
        LogError("Physics", object().Path(), ": ConfigurableJoint axes must be non-zero and not parallel; ignored");
        return;
    }
    axis_ = axis;
    secondaryAxis_ = secondaryAxis;
    MarkForRebuild();
}

// --- Motion and limits ------------------------------------------------------------------------

void ConfigurableJoint::Reconfigure() {
    if (constraint()) Configure(*constraint());
    WakeBodies();
}

void ConfigurableJoint::SetMotion(JointMotion& field, JointMotion m) {
    field = m;
    Reconfigure();
}

void ConfigurableJoint::SetAngularXMotion(JointMotion m) { SetMotion(angularXMotion_, m); }

void ConfigurableJoint::SetAngularXLimits(float lowDegrees, float highDegrees) {
    if (!UsableLimits(lowDegrees, highDegrees)) {
        LogError("Physics", object().Path(), ": angular limits must satisfy -180 <= low <= high <= 180, got ", lowDegrees,
                 " and ", highDegrees, "; ignored");
        return;
    }
    lowAngularXLimit_ = lowDegrees;
    highAngularXLimit_ = highDegrees;
    Reconfigure();
}

void ConfigurableJoint::SetAngularXLimitSpring(const SoftJointLimitSpring& spring) {
    if (!AcceptSpring(spring, object().Path(), "angularXLimitSpring")) return;
    angularXLimitSpring_ = spring;
    Reconfigure();
}

void ConfigurableJoint::SetLinearLimit(float metres) {
    if (!detail::Accept(metres, Range::Positive, object().Path(), "linearLimit")) return;
    linearLimit_ = metres;
    Reconfigure();
}

void ConfigurableJoint::SetLinearLimitSpring(const SoftJointLimitSpring& spring) {
    if (!AcceptSpring(spring, object().Path(), "linearLimitSpring")) return;
    linearLimitSpring_ = spring;
    Reconfigure();
}

void ConfigurableJoint::Configure(btGeneric6DofSpring2Constraint& c) {
    // Bullet reads lower > upper as free; a limit spring softens the stop each step (Soften).
    auto linear = [&](int axis, JointMotion m) {
        if (m == JointMotion::Locked) c.setLimit(axis, 0, 0);
        else if (m == JointMotion::Limited) c.setLimit(axis, -linearLimit_, linearLimit_);
        else c.setLimit(axis, 1, -1);
    };
    linear(kBulletLinear[0], xMotion_);
    linear(kBulletLinear[1], yMotion_);
    linear(kBulletLinear[2], zMotion_);
    c.setLimit(3, 0, 0);
    c.setLimit(4, 0, 0);
    // Bullet's angle about its z axis (A = connected body, B = this one) is the joint angle.
    if (angularXMotion_ == JointMotion::Locked) c.setLimit(kBulletHinge, 0, 0);
    else if (angularXMotion_ == JointMotion::Limited) c.setLimit(kBulletHinge, lowAngularXLimit_ * kRadians, highAngularXLimit_ * kRadians);
    else c.setLimit(kBulletHinge, 1, -1);
}

// --- Drives -----------------------------------------------------------------------------------

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) {
    if (!AcceptDrive(drive, object().Path(), "angularXDrive") || drive == angularXDrive_) return;
    angularXDrive_ = drive;
    WakeBodies();
}

void ConfigurableJoint::SetXDrive(const JointDrive& drive) {
    if (!AcceptDrive(drive, object().Path(), "xDrive") || drive == xDrive_) return;
    xDrive_ = drive;
    WakeBodies();
}

void ConfigurableJoint::SetTargetRotation(const Quat& target) {
    if (target == targetRotation_) return;
    targetRotation_ = target;
    WakeBodies();
}

void ConfigurableJoint::SetTargetPosition(const Vec3& target) {
    for (int i = 0; i < 3; ++i)
        if (!detail::Accept(target[i], Range::Finite, object().Path(), "targetPosition")) return;
    if (target == targetPosition_) return;
    targetPosition_ = target;
    WakeBodies();
}

void ConfigurableJoint::SetProjectionDistance(float metres) {
    if (detail::Accept(metres, Range::NonNegative, object().Path(), "projectionDistance")) projectionDistance_ = metres;
}

float ConfigurableJoint::angleDegrees() const {
    btGeneric6DofSpring2Constraint* c = constraint();
    return c ? HingeAngle(WorldFrames(*c)) / kRadians : 0;
}

void ConfigurableJoint::BeforeStep(float dt) {
    btGeneric6DofSpring2Constraint* c = constraint();
    if (!c) return;
    Frames f = WorldFrames(*c);
    // Bullet's linear rows measure this body's offset (minus the joint's), its hinge the joint angle.
    Drive(*c, f, kBulletHinge, angularXMotion_, angularXDrive_, WrapPi(TwistAboutX(targetRotation_) - HingeAngle(f)), dt);
    Drive(*c, f, kBulletLinear[0], xMotion_, xDrive_, -targetPosition_.x - LinearOffset(f, kBulletLinear[0]), dt);
    Soften(*c, f, kBulletHinge, angularXMotion_, angularXLimitSpring_, dt);
    JointMotion motions[3] = {xMotion_, yMotion_, zMotion_};
    for (int i = 0; i < 3; ++i) Soften(*c, f, kBulletLinear[i], motions[i], linearLimitSpring_, dt);
}

void ConfigurableJoint::AfterStep() {
    btGeneric6DofSpring2Constraint* c = constraint();
    if (!c || projectionMode_ == JointProjectionMode::None) return;
    btRigidBody& b = c->getRigidBodyB();
    if (!Dynamic(b)) return;
    Frames f = WorldFrames(*c);
    const btMatrix3x3& basis = f.a.getBasis();
    btVector3 gap = f.b.getOrigin() - f.a.getOrigin();
    JointMotion motions[3] = {xMotion_, yMotion_, zMotion_};
    btVector3 error(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        if (motions[i] == JointMotion::Locked) {
            btVector3 axis = basis.getColumn(kBulletLinear[i]);
            error += axis * axis.dot(gap);
        }
    float length = error.length();
    if (length <= projectionDistance_) return;
    b.translate(-error * (1 - projectionDistance_ / length));
}

}  // namespace engine
