/*
 * Keeps one body's settings and mirrors them into the Bullet rigid body it owns, confined to a
 * plane: it moves in x and y and spins about z. Setters check or store their value, and most then
 * run ApplySettings, which rewrites the derived Bullet properties together; drag, spin limit and
 * solver iterations are only stored. Velocities, forces and pose go straight to Bullet, so no
 * second copy exists to fall out of step. world_ is set in OnEnable and cleared in OnDisable;
 * without it gravity is zero.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletObject.h"
#include "engine/physics/detail/Checks.h"
#include "engine/scene/Object.h"

namespace engine {

using detail::Range;

void BodyConstraints::Fields(FieldList<BodyConstraints>& f) {
    f("freezePositionX", &BodyConstraints::freezePositionX)("freezePositionY", &BodyConstraints::freezePositionY)(
        "freezeRotationZ", &BodyConstraints::freezeRotationZ);
}

// The Bullet body exists from construction on, so settings can be applied before the component is
// enabled. OnEnable applies them again, because gravity comes from the world.
Rigidbody::Rigidbody() : bullet_(std::make_unique<detail::BulletObject>(detail::BulletObject::Kind::Body)) {
    bullet_->body = this;
    ApplySettings();
}

// Defined here, where BulletObject is a complete type, as deleting it through the owning pointer
// requires.
Rigidbody::~Rigidbody() = default;

void Rigidbody::Fields(FieldList<Rigidbody>& f) {
    f("mass", &Rigidbody::mass_)("drag", &Rigidbody::drag_)("angularDrag", &Rigidbody::angularDrag_)(
        "useGravity", &Rigidbody::useGravity_)("isKinematic", &Rigidbody::isKinematic_)(
        "interpolation", &Rigidbody::interpolation_)("collisionDetectionMode", &Rigidbody::collisionDetection_)(
        "constraints", &Rigidbody::constraints_)("solverIterations", &Rigidbody::solverIterations_)(
        "maxAngularVelocity", &Rigidbody::maxAngularVelocity_)("sleepThreshold", &Rigidbody::sleepThreshold_);
}

// Loading writes the fields directly through Fields, without the setters' checks, so the same
// ranges are tested here. Mass and the spin limit must be above zero; the others may be zero.
void Rigidbody::CheckAuthored(ReadContext& ctx) const {
    detail::Require(mass_, Range::Positive, "mass", ctx);
    detail::Require(drag_, Range::NonNegative, "drag", ctx);
    detail::Require(angularDrag_, Range::NonNegative, "angularDrag", ctx);
    detail::Require(maxAngularVelocity_, Range::Positive, "maxAngularVelocity", ctx);
    detail::Require(sleepThreshold_, Range::NonNegative, "sleepThreshold", ctx);
    detail::Require(static_cast<float>(solverIterations_), Range::NonNegative, "solverIterations", ctx);
}

// --- Settings ---------------------------------------------------------------------------------

void Rigidbody::SetMass(float kilograms) {
    // A rejected value leaves the old mass in place. An accepted one also changes the inertia,
    // hence the full ApplySettings.
    if (!detail::Accept(kilograms, Range::Positive, object().Path(), "Rigidbody mass")) return;
    mass_ = kilograms;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // No ApplySettings is needed: ApplyDrag notices that the value differs from the one it last
    // used.
    if (detail::Accept(drag, Range::NonNegative, object().Path(), "Rigidbody drag")) drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (detail::Accept(drag, Range::NonNegative, object().Path(), "Rigidbody angularDrag")) angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    ApplySettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // A target given while the body was kinematic must not survive the switch.
    hasMoveTarget = false;
    // Bullet files kinematic and dynamic bodies in different broadphase groups: re-add.
    if (bullet_->inWorld && world_) world_->Rebuild(*bullet_);
    else ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    ApplySettings();
}

void Rigidbody::SetConstraints(const BodyConstraints& constraints) {
    constraints_ = constraints;
    ApplySettings();
}

void Rigidbody::SetSolverIterations(int iterations) {
    if (detail::Accept(static_cast<float>(iterations), Range::NonNegative, object().Path(), "Rigidbody solverIterations"))
        solverIterations_ = iterations;
}

void Rigidbody::SetSleepThreshold(float speed) {
    if (!detail::Accept(speed, Range::NonNegative, object().Path(), "Rigidbody sleepThreshold")) return;
    sleepThreshold_ = speed;
    ApplySettings();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (detail::Accept(radiansPerSecond, Range::Positive, object().Path(), "Rigidbody maxAngularVelocity"))
        maxAngularVelocity_ = radiansPerSecond;
}

namespace {
// I_zz about the body origin: each child's own inertia plus its offset (parallel axes), the
// mass shared by the children's in-plane box areas. Bullet keeps the centre of mass at the
// body's origin, so off-centre children shift only the inertia, not the balance point.
float PlanarInertia(const detail::BulletObject& o, float mass) {
    const btCompoundShape& compound = *o.compound;
    int n = compound.getNumChildShapes();
    // With no colliders the body counts as a solid sphere of the configured radius, 2/5·m·r².
    if (o.colliders.empty()) return 0.4f * mass * physics_config::kBodyWithoutShapeRadius * physics_config::kBodyWithoutShapeRadius;
    std::vector<float> areas(static_cast<size_t>(n));
    float total = 0;
    for (int i = 0; i < n; ++i) {
        btVector3 lo, hi;
        // Measured with the identity transform, so a child's offset and rotation within the body
        // do not change its area.
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        areas[static_cast<size_t>(i)] = size.x() * size.y();
        total += areas[static_cast<size_t>(i)];
    }
    float inertia = 0;
    for (int i = 0; i < n; ++i) {
        // Mass 6 over areas 4 and 2 gives shares of 4 and 2. If all areas are zero the children
        // share equally, which avoids dividing by zero.
        float m = total > 0 ? mass * areas[static_cast<size_t>(i)] / total : mass / static_cast<float>(n);
        btVector3 local;
        compound.getChildShape(i)->calculateLocalInertia(m, local);
        const btVector3& p = compound.getChildTransform(i).getOrigin();
        // A share of 2 centred at (3, 0) adds 2·9 = 18 to its own moment about z.
        inertia += local.z() + m * (p.x() * p.x() + p.y() * p.y());
    }
    return inertia;
}

// The smallest half size of the body's shapes: the sweep sphere of continuous detection.
float SweepRadius(const detail::BulletObject& o) {
    const btCompoundShape& compound = *o.compound;
    // The maximum float marks that nothing was measured; an empty collider list skips the loop and
    // ends in the configured radius.
    float radius = std::numeric_limits<float>::max();
    for (int i = 0; i < compound.getNumChildShapes() && !o.colliders.empty(); ++i) {
        btVector3 lo, hi;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Depth is left out, as motion is planar: a 2 × 1 × 5 box gives 0.5.
        radius = std::min({radius, half.x(), half.y()});
    }
    return radius == std::numeric_limits<float>::max() ? physics_config::kBodyWithoutShapeRadius : radius;
}
}  // namespace

// Derives mass, inertia and sweep size from the current fields and child shapes, so it must run
// again after any of them changes. Repeated calls give the same properties, but each one also
// wakes a dynamic body.
void Rigidbody::ApplySettings() {
    btRigidBody& rb = *bullet_->rigid;
    if (isKinematic_) {
        // Mass zero makes Bullet flag the body static, so the flags have to be rewritten after
        // this call.
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Not static as well: Bullet only tracks the motion of non-static bodies.
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        float inertia = PlanarInertia(*bullet_, mass_);
        // Only the z moment matters, since the angular factor blocks x and y. Using it on all
        // three axes keeps the tensor invertible and independent of rotation.
        rb.setMassProps(mass_, btVector3(inertia, inertia, inertia));
        // Bullet's ordinary state change will not leave DISABLE_DEACTIVATION, so a body that was
        // kinematic must be forced out before it can sleep again.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.setLinearFactor(btVector3(constraints_.freezePositionX ? 0.f : 1.f, constraints_.freezePositionY ? 0.f : 1.f, 0));
    rb.setAngularFactor(btVector3(0, 0, constraints_.freezeRotationZ ? 0.f : 1.f));
    // The flag stops Bullet from giving the body the world's gravity when it is added. setFlags
    // replaces the whole set, so other rigid body flags are dropped.
    rb.setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(useGravity_ && world_ ? detail::ToBt(world_->gravity()) : btVector3(0, 0, 0));
    rb.setDamping(0, 0);  // drag is applied per step in our own model (ApplyDrag)
    rb.setSleepingThresholds(sleepThreshold_, sleepThreshold_);
    float sweep = SweepRadius(*bullet_);
    bool continuous = collisionDetection_ != CollisionDetectionMode::Discrete;
    // A body is swept once it moves farther than this in one step: with a smallest half size of
    // 0.25, beyond 0.25. Zero turns sweeping off.
    rb.setCcdMotionThreshold(continuous ? sweep : 0.f);
    rb.setCcdSweptSphereRadius(continuous ? sweep : 0.f);
    // setMassProps changes only the local inertia; this refreshes the world tensor that torques
    // use.
    rb.updateInertiaTensor();
}

// --- State ------------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return detail::ToGlm(bullet_->rigid->getLinearVelocity()); }

bool Rigidbody::Movable() const { return !isKinematic_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!Movable()) return;
    // Setting a velocity skips Bullet's own factors, so they are multiplied in: (3, 4, 5) with x
    // frozen becomes (0, 4, 0).
    bullet_->rigid->setLinearVelocity(detail::ToBt(v) * bullet_->rigid->getLinearFactor());
    bullet_->rigid->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return detail::ToGlm(bullet_->rigid->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!Movable()) return;
    bullet_->rigid->setAngularVelocity(detail::ToBt(w) * bullet_->rigid->getAngularFactor());
    bullet_->rigid->activate(true);
}

// Bullet's pose, not the transform's: a transform moved since the last sync does not show here
// yet.
Vec3 Rigidbody::position() const { return detail::ToGlm(bullet_->rigid->getWorldTransform().getOrigin()); }

Quat Rigidbody::rotation() const { return detail::ToGlm(bullet_->rigid->getWorldTransform().getRotation()); }

bool Rigidbody::IsSleeping() const { return bullet_->rigid->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() { bullet_->rigid->activate(true); }

// --- Forces -----------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Movable()) return;
    btRigidBody& rb = *bullet_->rigid;
    btVector3 f = detail::ToBt(force);
    // For mass 2, input 10 and a 0.02 s step, ignoring drag, the speed gained is 0.1 for Force,
    // 0.2 for Acceleration, 5 for Impulse and 10 for VelocityChange. The first two accumulate
    // until the step; the others act at once.
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
    }
    rb.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Movable()) return;
    btRigidBody& rb = *bullet_->rigid;
    btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        // Inverting the inverse tensor gives the inertia I, and torque I·a produces angular
        // acceleration a whatever the mass.
        case ForceMode::Acceleration: rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
    }
    rb.activate(true);
}

void Rigidbody::MovePosition(const Vec3& target) {
    // A kinematic body only records the target, and a later call replaces it. Otherwise the
    // transform is moved, which the next sync turns into a teleport.
    if (isKinematic_) {
        hasMoveTarget = true;
        moveTarget = target;
        return;
    }
    transform().SetPosition(target);
}

void Rigidbody::ApplyDrag(float dt) {
    // Bullet damps by (1 - d)^dt after integrating forces; pick d so that equals 1 / (1 + drag·dt).
    if (drag_ != dragFor_ || angularDrag_ != angularDragFor_ || dt != dragDt_) {
        dragFor_ = drag_;
        angularDragFor_ = angularDrag_;
        dragDt_ = dt;
        // With drag 1 and dt 0.5 the wanted factor is 1/1.5 = 0.667; squared it is 0.444, so d =
        // 0.556, and Bullet's 0.444^0.5 gives 0.667 again. dt must be above zero.
        dampingLinear_ = 1 - std::pow(1 / (1 + drag_ * dt), 1 / dt);
        dampingAngular_ = 1 - std::pow(1 / (1 + angularDrag_ * dt), 1 / dt);
    }
    btRigidBody& rb = *bullet_->rigid;
    // Set on every call, even when the cached values still hold, because ApplySettings resets the
    // damping to zero.
    rb.setDamping(dampingLinear_, dampingAngular_);
    btVector3 w = rb.getAngularVelocity();
    float spin = w.length();
    // Scales the whole vector, keeping its direction: spin 10 with limit 7 is multiplied by 0.7.
    // Torque applied later in the step can still exceed the limit until the next call.
    if (spin > maxAngularVelocity_) rb.setAngularVelocity(w * (maxAngularVelocity_ / spin));
}

void Rigidbody::OnEnable() {
    world_ = object().world().GetSystem<PhysicsWorld>();
    if (!world_) {
        LogError("Physics", object().Path(), ": no PhysicsWorld in this World (add one with world.AddSystem<PhysicsWorld>())");
        return;
    }
    // Runs after world_ is set, so gravity is known, and before AddBody, so the body enters Bullet
    // with its final kinematic flags.
    ApplySettings();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // world_ is null if OnEnable found no PhysicsWorld, and then there is nothing to remove.
    if (world_) world_->RemoveBody(*this);
    world_ = nullptr;
}

}  // namespace engine
