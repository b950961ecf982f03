/*
 * Draws a two-point line between a limb and the body its joint is connected to. FindColliders
 * caches the limb's collider and the connected body's box, both reached from this object's parent,
 * and Update places the line's ends from them every frame.
 */
#include "game/fighter/LimbLineConnector.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

void LimbLineConnector::FindColliders() {
    lr = GetComponent<engine::LineRenderer>();
    engine::Object* limb = object().parent();
    myCollider = limb ? limb->GetComponent<engine::Collider>() : nullptr;
    auto* joint = limb ? limb->GetComponent<engine::ConfigurableJoint>() : nullptr;
    engine::Rigidbody* parentBody = joint ? joint->connectedBody() : nullptr;
    connectedCollider = parentBody ? parentBody->object().GetComponent<engine::BoxCollider>() : nullptr;
}

void LimbLineConnector::Setup(engine::Transform& parent, float width, engine::Color color, int sortingOrder) {
    // Reparenting comes first because FindColliders searches from the new parent.
    transform().SetParent(&parent, true);
    FindColliders();
    engine::LineRenderer* line = lr.Get();
    if (!line) return;
    line->sortingOrder = sortingOrder;
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = color;
}

void LimbLineConnector::Start() { FindColliders(); }

// The near end comes from the limb collider's world box, so it sits half the box's world
// width from the centre: on an upright limb that is the half width, not the half length.
void LimbLineConnector::Update() {
    engine::LineRenderer* line = lr.Get();
    engine::Collider* mine = myCollider.Get();
    engine::BoxCollider* parentBox = connectedCollider.Get();
    // With either end missing, the line keeps its last points.
    if (!line || !mine || !parentBox) return;
    const engine::Transform& limb = mine->transform();
    const engine::Transform& parent = parentBox->transform();
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->useWorldSpace = true;
    line->SetPosition(0, limb.position() - limb.right() * mine->bounds().extents.x);
    // The far end uses the box's local width without the transform's scale: a width of 0.4 puts it
    // 0.2 from the parent's centre.
    line->SetPosition(1, parent.position() + parent.right() * (parentBox->size().x / 2));
}
