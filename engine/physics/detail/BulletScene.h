#pragma once
// The Bullet world of one PhysicsWorld and the filter that applies the game's collision rules
// at the narrow phase on every step, so toggles also reach pairs already in contact.
#include <memory>

#include "engine/physics/detail/Bullet.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

/// Object-level rules (static pairs, a body and its own trigger, "can any child pair meet");
/// also consulted by Bullet's continuous sweeps.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    const PhysicsWorld& world_;
};

struct BulletScene {
    explicit BulletScene(const PhysicsWorld& world);
    ~BulletScene();
    /// Forgets every cached pair of this object, so the rules are checked afresh next step.
    void ForgetPairs(btCollisionObject& object);

    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

}  // namespace engine::detail
