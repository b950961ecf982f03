#pragma once
// Bullet callbacks for the world queries: results per collider (child shapes included), with
// the layer mask and trigger policy applied to each collider.
#include <cstdint>
#include <vector>

#include "engine/physics/detail/Bullet.h"

namespace engine {
class Collider;
struct RaycastHit;
}

namespace engine::detail {

struct BulletObject;

struct QueryFilter {
    uint32_t layerMask;
    bool hitTriggers;
    bool Accepts(const Collider& c) const;
    bool AcceptsAny(const BulletObject& o) const;
};

/// Rays: the nearest accepted hit, or every accepted hit (`all`), appended to `hits`.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const btVector3& from, const btVector3& to, QueryFilter filter, bool all, std::vector<RaycastHit>& hits);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    btVector3 from_, to_;
    QueryFilter filter_;
    bool all_;
    std::vector<RaycastHit>& hits_;
};

/// Overlaps: every accepted collider the probe object touches, once each.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, QueryFilter filter, std::vector<Collider*>& found);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB) override;

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
    std::vector<Collider*>& found_;
};

}  // namespace engine::detail
