#pragma once
// One Bullet collision object and the colliders it carries: a rigid body's compound, a static
// collider, or a trigger (a no-response object that follows its body). Every object holds a
// compound, even for one collider, so every pair Bullet checks is compound against compound
// and the per-collider filter (layers, ignores, triggers) sees each child pair.
#include <memory>
#include <vector>

#include "engine/physics/detail/Bullet.h"

namespace engine {
class Collider;
class Rigidbody;
}

namespace engine::detail {

struct BulletObject {
    enum class Kind { Body, Static, Trigger };

    explicit BulletObject(Kind kind);
    ~BulletObject();

    Kind kind;
    std::unique_ptr<btCompoundShape> compound;  // replaced whole on each rebuild
    std::unique_ptr<btRigidBody> rigid;
    std::vector<Collider*> colliders;  // compound child i is colliders[i]
    std::vector<btTransform> poses;    // child i's pose relative to the object
    Rigidbody* body = nullptr;         // the body this object moves with (null: static)
    btTransform offset = btTransform::getIdentity();  // trigger: pose relative to its body
    bool inWorld = false;
    bool dirty = true;  // the compound must be rebuilt from `colliders`

    /// The collider behind a manifold or query child index, or nullptr.
    Collider* ColliderAt(int childIndex) const;
    static BulletObject* Of(const btCollisionObject* object) {
        return static_cast<BulletObject*>(object->getUserPointer());
    }
};

}  // namespace engine::detail
