/*
 * Builds the Bullet body with mass 0 around an empty compound, and maps child indices back to
 * colliders.
 */
#include "engine/physics/detail/BulletObject.h"

namespace engine::detail {

BulletObject::BulletObject(Kind k) : kind(k), compound(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
    rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(this);
}

BulletObject::~BulletObject() = default;

Collider* BulletObject::ColliderAt(int childIndex) const {
    // A lone collider answers for every index, even the -1 of a ray hit without shape info.
    if (colliders.size() == 1) return colliders[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<size_t>(childIndex)];
}

}  // namespace engine::detail
