/*
 * Keeps a collider's Bullet shape in step with its world scale and answers queries against that
 * collider alone. WorldPose supplies pose and scale; ShapeFor rebuilds the cached shape through
 * the subclass's MakeShape, while ClosestPoint and Raycast borrow it or build a temporary one.
 * Setters leave Bullet alone and only mark the collider as changed. OnEnable registers it with the
 * world's PhysicsWorld, and OnDisable undoes that.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletObject.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Pose.h"
#include "engine/scene/Object.h"

namespace engine {

// Defined here because shape_ and solo own types the header only declares, and destroying them
// needs the full definitions.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Fields(FieldList<Collider>& f) { f("isTrigger", &Collider::isTrigger_)("center", &Collider::center_); }

void Collider::CheckAuthored(ReadContext& ctx) const { detail::Require(center_, detail::Range::Finite, "center", ctx); }

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    // All ones is the field's starting value, so the collider looks as if its transform was never
    // mirrored.
    seenChange = ~0ull;
}

void Collider::SetCenter(const Vec3& center) {
    for (int i = 0; i < 3; ++i)
        if (!detail::Accept(center[i], detail::Range::Finite, object().Path(), "center")) return;
    center_ = center;
    // The centre moves the pose and not the shape, so shapeDirty is left alone.
    seenChange = ~0ull;
}

void Collider::MarkShapeDirty() {
    shapeDirty = true;
    seenChange = ~0ull;
}

detail::ScaledPose Collider::WorldPose() const {
    // Translating on the right applies the centre in local space, so the object's rotation and
    // scale act on it: a centre of x = 1 under scale 2 lies 2 metres out.
    return detail::Decompose(glm::translate(transform().localToWorldMatrix(), center_));
}

Bounds Collider::bounds() const { return ShapeBounds(WorldPose()); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->object().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

btCollisionShape* Collider::ShapeFor(const Vec3& scale) {
    if (!shape_ || shapeDirty || scale != shapeScale_) {
        shape_ = MakeShape(scale);
        // Each rebuild makes a new shape, so the link back to this collider has to be set again.
        shape_->setUserPointer(this);
        shapeScale_ = scale;
        shapeDirty = false;
        // The old shape is gone by now, so the object carrying this collider is flagged as out of
        // date.
        if (home) home->dirty = true;
    }
    return shape_.get();
}

namespace {
// The built shape when it matches this pose's scale, else a fresh one kept alive by `temp`:
// a const query must not swap the shape a compound still points at.
const btCollisionShape* QueryShape(const std::unique_ptr<btCollisionShape>& built, const Vec3& builtScale,
                                   bool dirty, const detail::ScaledPose& pose, std::unique_ptr<btCollisionShape>& temp,
                                   const std::function<std::unique_ptr<btCollisionShape>(const Vec3&)>& make) {
    if (built && !dirty && builtScale == pose.scale) return built.get();
    temp = make(pose.scale);
    return temp.get();
}
}  // namespace

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    detail::ScaledPose pose = WorldPose();
    // Owns a freshly built shape until the query returns, as `shape` may point at it.
    std::unique_ptr<btCollisionShape> temp;
    // The cast holds only while each subclass's MakeShape returns a convex shape, which GJK needs.
    auto* shape = static_cast<const btConvexShape*>(
        QueryShape(shape_, shapeScale_, shapeDirty, pose, temp, [this](const Vec3& s) { return MakeShape(s); }));
    // A sphere of zero radius and margin stands for the point, so the distance is measured from
    // the point itself.
    btSphereShape probe(0);
    probe.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&probe, shape, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), detail::ToBt(point));
    input.m_transformB = pose.pose;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    if (!out.m_hasResult || out.m_distance <= 0) return point;
    // Bullet reports the point on the second shape of the pair, so the collider has to stay the
    // second argument above.
    return detail::ToGlm(out.m_pointInWorld);
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
    float length = glm::length(direction);
    // Written as a negation so that a NaN distance is refused as well.
    if (length <= 0 || !(maxDistance > 0)) return false;
    // Bullet casts between two points, so an infinite or very long ray is cut to a set length.
    float reach = std::min(maxDistance, physics_config::kUnlimitedRayLength);
    Vec3 dir = direction / length;
    detail::ScaledPose pose = WorldPose();
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* shape =
        QueryShape(shape_, shapeScale_, shapeDirty, pose, temp, [this](const Vec3& s) { return MakeShape(s); });
    btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * reach);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(shape));
    probe.setWorldTransform(pose.pose);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe, shape, pose.pose, result);
    if (!result.hasHit()) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.point = detail::ToGlm(result.m_hitPointWorld);
    hit.normal = detail::ToGlm(result.m_hitNormalWorld);
    // The fraction is of the cast length, so 0.25 with a reach of 40 is 10 metres, whatever the
    // length of `direction`.
    hit.distance = result.m_closestHitFraction * reach;
    return true;
}

void Collider::OnEnable() {
    world_ = object().world().GetSystem<PhysicsWorld>();
    if (!world_) {
        LogError("Physics", object().Path(), ": no PhysicsWorld in this World (add one with world.AddSystem<PhysicsWorld>())");
        return;
    }
    // 0 means no id yet; an id once given survives disabling and enabling again.
    if (id_ == 0) id_ = world_->NextColliderId();
    seenChange = ~0ull;
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    // world_ is null when OnEnable found no PhysicsWorld, and then there is nothing to remove.
    if (world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

}  // namespace engine
