#pragma once
// A jointed node of a hanging piece (a scarf, a tail) that can wedge itself against what it
// touches: on a contact its joint swings freely so it can slide off, and once nothing of
// collisionLayer is near it the joint's limits come back.
#include "engine/base/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

class ClothNode : public engine::Component {
public:
    engine::Handle<engine::ConfigurableJoint> cj;
    bool potentiallyStuck = false;
    float radius = 0;  // the node's sphere collider radius, read when it starts
    engine::LayerMask collisionLayer;

    static void Fields(engine::FieldList<ClothNode>& f);

    void Awake() override;
    void Start() override;
    /// While marked: limits again once no collider of collisionLayer is within radius + 0.05.
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
