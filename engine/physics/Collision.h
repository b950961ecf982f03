#pragma once
// What a contact callback receives. Delivered after each physics step to the components of
// both colliders' objects (and of their bodies' objects); valid until the next step.
#include <array>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsConfig.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};   // world, midway between the two surfaces
    Vec3 normal{0};  // world, unit, out of the other collider towards this one
    float separation = 0;  // metres, negative while the shapes overlap
};

/// One collider pair seen from one side. "This" is the receiver's collider.
struct Collision {
    Handle<Collider> collider;      // the other collider (null once destroyed)
    Handle<Collider> thisCollider;  // the receiver's own collider
    Handle<Rigidbody> rigidbody;    // the other collider's body, null for a static collider
    /// The other body's velocity minus this body's, both as they were before the step (m/s).
    Vec3 relativeVelocity{0};
    /// Impulse the step's contact solving gave this side (N·s); zero for triggers and exits.
    Vec3 impulse{0};
    std::array<ContactPoint, physics_config::kMaxContactPoints> contacts{};
    int contactCount = 0;

    /// The other collider's object, or nullptr once it was destroyed.
    Object* gameObject() const;
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
