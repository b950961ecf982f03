#pragma once
// engine/physics: rigid bodies, colliders, joints, layers, queries and contacts on Bullet, in
// the x/y plane. Include this one header; call RegisterPhysicsTypes() once at start-up and
// add a PhysicsWorld to each World (`world.AddSystem<PhysicsWorld>(def)`).
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

/// Registers Rigidbody, the four colliders, ConfigurableJoint and FixedJoint by name, with
/// their authored fields checked when content loads (zero, negative or non-finite sizes,
/// masses and limits fail naming the file and field). Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace engine
