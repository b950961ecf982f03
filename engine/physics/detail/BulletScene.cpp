/*
 * Decides in two stages which Bullet pairs may collide. FilteringDispatcher judges whole objects
 * and lets a pair through as soon as one collider of each may meet. ChildPairAllowed then puts the
 * same ShouldCollide question to each child pair, so parts of one compound can collide while
 * others pass through.
 */
#include "engine/physics/detail/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletObject.h"

namespace engine::detail {
namespace {

// Per child pair: the layer matrix, pairwise ignores and same-body pairs. Shapes that are not
// a collider's (query probes) always pass; the query filters its own results.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->physicsWorld()) return true;
    return ca->physicsWorld()->ShouldCollide(*ca, *cb);
}

bool IsDynamic(const BulletObject& o) { return o.kind == BulletObject::Kind::Body && !o.body->isKinematic(); }

}  // namespace

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    BulletObject* oa = BulletObject::Of(a);
    BulletObject* ob = BulletObject::Of(b);
    if (!oa || !ob) return true;
    // Two objects without a body cannot move into each other; this also means the equality test
    // below never matches on null.
    if (!oa->body && !ob->body) return false;
    if (oa->body == ob->body) return false;
    bool trigger = oa->kind == BulletObject::Kind::Trigger || ob->kind == BulletObject::Kind::Trigger;
    // Solid pairs need at least one dynamic body, whereas a trigger also meets kinematic and
    // static objects.
    if (!trigger && !IsDynamic(*oa) && !IsDynamic(*ob)) return false;
    for (Collider* ca : oa->colliders)
        for (Collider* cb : ob->colliders)
            if (world_.ShouldCollide(*ca, *cb)) return true;
    return false;
}

BulletScene::BulletScene(const PhysicsWorld& w)
    : dispatcher(&config, w), world(&dispatcher, &broadphase, &solver, &config) {
    // These callbacks are Bullet globals shared by every scene, which is why ChildPairAllowed
    // finds its world through the collider.
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
}

BulletScene::~BulletScene() = default;

void BulletScene::ForgetPairs(btCollisionObject& object) {
    // An object that is not in the world has no proxy and thus no pairs.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
}

}  // namespace engine::detail
