/*
 * Frees the joint's rotation about its x axis on a contact and marks the node; each physics step
 * then probes around a marked node and limits the joint again when the probe finds nothing.
 */
#include "game/fighter/ClothNode.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace {
constexpr float kClearance = 0.05f;  // metres beyond the node's own radius that must be free
}

void ClothNode::Fields(engine::FieldList<ClothNode>& f) { f("collisionLayer", &ClothNode::collisionLayer); }

void ClothNode::Awake() { cj = GetComponent<engine::ConfigurableJoint>(); }

void ClothNode::Start() {
    // Without a sphere collider the radius stays 0 and the probe covers the clearance alone.
    if (auto* sphere = GetComponent<engine::SphereCollider>()) radius = sphere->radius();
}

void ClothNode::OnCollisionEnter(const engine::Collision&) {
    if (engine::ConfigurableJoint* joint = cj.Get()) joint->SetAngularXMotion(engine::JointMotion::Free);
    potentiallyStuck = true;
}

void ClothNode::FixedUpdate() {
    if (!potentiallyStuck) return;
    auto* physics = object().world().GetSystem<engine::PhysicsWorld>();
    // A radius of 0.1 probes 0.15 around the node; the mark stays while anything is found or there
    // is no physics world.
    if (!physics || physics->CheckSphere(transform().position(), radius + kClearance, collisionLayer.value)) return;
    engine::LogInfo("ClothNode", object().Path(), ": getting unstuck");
    if (engine::ConfigurableJoint* joint = cj.Get()) joint->SetAngularXMotion(engine::JointMotion::Limited);
    potentiallyStuck = false;
}
