/*
 * Turns a joint component into a Bullet six-axis spring constraint and takes it out again.
 * Enabling just registers the joint and marks it pending; TryBuild, which the physics world
 * repeats while the mark is set, makes the constraint once the bodies it needs are in the world. A
 * change of connection or collision drops the constraint and sets the mark again, so the next
 * build takes its zero from the poses of that moment.
 */
#include "engine/physics/Joint.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletObject.h"
#include "engine/physics/detail/BulletScene.h"
#include "engine/scene/Object.h"

namespace engine {

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::Fields(FieldList<Joint>& f) {
    f("connectedBody", &Joint::connectedBody_)("enableCollision", &Joint::enableCollision_);
}

Rigidbody* Joint::connectedBody() const {
    Object* o = connectedBody_.Get();
    return o ? o->GetComponent<Rigidbody>() : nullptr;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_.Set(body ? &body->object() : nullptr);
    MarkForRebuild();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkForRebuild();
}

Rigidbody* Joint::OwnBody() const { return GetComponent<Rigidbody>(); }

void Joint::MarkForRebuild() {
    // TryBuild overwrites constraint_ without taking the old one out of Bullet, so that has to
    // happen here first.
    Unbuild();
    pendingBuild = true;
}

void Joint::WakeBodies() const {
    if (Rigidbody* own = OwnBody()) own->WakeUp();
    if (Rigidbody* other = connectedBody()) other->WakeUp();
}

bool Joint::Uses(const Rigidbody& body) const {
    // False while unbuilt: a joint without a constraint has nothing to take out when a body
    // leaves.
    return constraint_ && (OwnBody() == &body || connectedBody() == &body);
}

namespace {
bool InWorld(Rigidbody* body) { return body && body->isActiveAndEnabled() && body->bullet().inWorld; }

// The joint's frame in world space: origin at the anchor, Bullet's z along the primary axis
// (so Bullet's angular axis 5 is the hinge) and x along the secondary axis.
btTransform WorldFrame(const Transform& t, const Vec3& anchor, const Vec3& axis, const Vec3& secondary) {
    glm::mat3 m(t.localToWorldMatrix());
    Vec3 a = glm::normalize(m * axis);
    Vec3 s = m * secondary;
    // Removes the part of s along a, since scale or authoring may leave the two not square: a =
    // (0,0,1) and s = (0,1,1) give s = (0,1,0). Parallel axes would leave a zero vector to
    // normalize.
    s = glm::normalize(s - a * glm::dot(a, s));
    Vec3 y = glm::cross(a, s);
    // The constructor takes rows, so s, y and a end up as the columns.
    btMatrix3x3 basis(s.x, y.x, a.x, s.y, y.y, a.y, s.z, y.z, a.z);
    return btTransform(basis, detail::ToBt(t.TransformPoint(anchor)));
}
}  // namespace

bool Joint::TryBuild() {
    if (!world_) return false;
    Rigidbody* own = OwnBody();
    if (!own) {
        if (!reportedMissingBody_)
            LogError("Physics", object().Path(), ": ", typeName(), " needs a Rigidbody on the same object");
        reportedMissingBody_ = true;
        return false;
    }
    Rigidbody* other = connectedBody();
    bool toWorld = other == nullptr;
    // pendingBuild stays set on this path, so the next Sync tries again.
    if (!InWorld(own) || (!toWorld && !InWorld(other))) return false;
    Frame f = LocalFrame();
    btTransform frame = WorldFrame(transform(), f.anchor, f.axis, f.secondaryAxis);
    btRigidBody& b = *own->bullet().rigid;
    btTransform inB = b.getWorldTransform().inverse() * frame;
    if (toWorld) {
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(b, inB);
    } else {
        btRigidBody& a = *other->bullet().rigid;
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, a.getWorldTransform().inverse() * frame, inB);
    }
    for (int axis = 0; axis < 6; ++axis) constraint_->setParam(BT_CONSTRAINT_STOP_ERP, physics_config::kJointErp, axis);
    // The higher count of the two bodies wins; zero leaves the world's own count in force.
    int iterations = std::max(own->solverIterations(), other ? other->solverIterations() : 0);
    if (iterations > 0) constraint_->setOverrideNumSolverIterations(iterations);
    Configure(*constraint_);
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    world_->scene().world.addConstraint(constraint_.get(), !enableCollision_);
    pendingBuild = false;
    WakeBodies();
    return true;
}

// Leaves pendingBuild alone; a caller that wants the joint back sets it.
void Joint::Unbuild() {
    if (!constraint_) return;
    if (world_) world_->scene().world.removeConstraint(constraint_.get());
    constraint_.reset();
}

void Joint::OnEnable() {
    world_ = object().world().GetSystem<PhysicsWorld>();
    if (!world_) {
        LogError("Physics", object().Path(), ": no PhysicsWorld in this World (add one with world.AddSystem<PhysicsWorld>())");
        return;
    }
    pendingBuild = true;
    world_->AddJoint(*this);
}

void Joint::OnDisable() {
    // Must come before world_ is cleared, because Unbuild reaches Bullet through it.
    Unbuild();
    if (world_) world_->RemoveJoint(*this);
    world_ = nullptr;
}

}  // namespace engine
