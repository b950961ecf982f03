/*
 * Filters and gathers the results of ray and overlap queries. needsCollision drops an object early
 * when none of its colliders passes the filter. addSingleResult then finds the collider that was
 * hit and filters again, because an accepted compound may also hold colliders the query must skip.
 */
#include "engine/physics/detail/Queries.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletObject.h"
#include "engine/scene/Object.h"

namespace engine::detail {

bool QueryFilter::Accepts(const Collider& c) const {
    int layer = c.object().layer;
    // The range test comes first because shifting by 32 or more is undefined. Mask 5 accepts
    // layers 0 and 2.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) && (hitTriggers || !c.isTrigger());
}

bool QueryFilter::AcceptsAny(const BulletObject& o) const {
    return std::any_of(o.colliders.begin(), o.colliders.end(), [&](const Collider* c) { return Accepts(*c); });
}

RayCollector::RayCollector(const btVector3& from, const btVector3& to, QueryFilter filter, bool all,
                           std::vector<RaycastHit>& hits)
    : from_(from), to_(to), filter_(filter), all_(all), hits_(hits) {}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    const BulletObject* o = BulletObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && filter_.AcceptsAny(*o);
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const BulletObject* o = BulletObject::Of(r.m_collisionObject);
    Collider* c = o->ColliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the unchanged fraction keeps the ray at its length, so a rejected collider does
    // not hide those behind it.
    if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = c;
    hit.point = ToGlm(from_.lerp(to_, r.m_hitFraction));
    hit.normal = ToGlm(normal.normalized());
    // The hit fraction runs from 0 to 1 along the ray: 0.25 on an 8 m ray is 2 m.
    hit.distance = r.m_hitFraction * (to_ - from_).length();
    if (all_) {
        hits_.push_back(hit);
        // The ray is not shortened here, so farther hits still arrive; they are stored in the
        // order Bullet reports them, not by distance.
        return m_closestHitFraction;
    }
    // Replaces the earlier hit; the smaller fraction returned below clips the ray, leaving only
    // nearer hits to come.
    hits_.assign(1, hit);
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
}

OverlapCollector::OverlapCollector(const btCollisionObject& probe, QueryFilter filter, std::vector<Collider*>& found)
    : probe_(probe), filter_(filter), found_(found) {}

bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const BulletObject* o = BulletObject::Of(object);
    return object != &probe_ && o && filter_.AcceptsAny(*o);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                           const btCollisionObjectWrapper* b, int, int indexB) {
    // Bullet also reports points that are close but still apart; a positive distance is such a
    // gap.
    if (point.getDistance() > 0) return 0;
    // The probe may arrive on either side, and the child index must come from the opposite one.
    bool probeIsA = a->getCollisionObject() == &probe_;
    const BulletObject* o = BulletObject::Of(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
    Collider* c = o ? o->ColliderAt(probeIsA ? indexB : indexA) : nullptr;
    // A collider touching at several points is reported for each, hence the search before adding.
    if (c && filter_.Accepts(*c) && std::find(found_.begin(), found_.end(), c) == found_.end()) found_.push_back(c);
    return 0;
}

}  // namespace engine::detail
