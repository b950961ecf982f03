// Collision disabling: clips move limbs to another physics layer for a while so they pass
// through the opponent. Getting the layer back inside an opponent's limb or the floor would
// make the two bodies fight their way apart, so a limb that overlaps anything on the strike
// layers or the ground waits in objectsToRenableCollisionWhensafe and is retried every frame.
#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/fighter/HumanidController.h"

template <class Action>
void HumanidController::ForEachDisabledLimb(const CollisionDisablingData& record, Action action) {
    auto visit = [&](int i) {
        engine::Rigidbody* body = i >= 0 && static_cast<size_t>(i) < rbs.size() ? rbs[static_cast<size_t>(i)].Get() : nullptr;
        if (!body) return;
        engine::Object& limb = body->object();
        action(limb);
        if (!record.disableLimbChildAswell) return;
        std::vector<engine::Object*> children = limb.children();
        if (!children.empty() && children.front()->GetComponent<engine::BoxCollider>()) action(*children.front());
    };
    if (record.usesRelativeLimbs)
        for (RelativeLimb limb : record.relativeRbsAffected) visit(LimbIndex(limb));
    else
        for (Rbs limb : record.rbsAffected) visit(LimbIndex(limb));
}

void HumanidController::StartCollisionDisabling(const std::string& collisionDisablingKey) {
    const MovementForcesData* table = movementForcesData.Get();
    const CollisionDisablingData* record = table ? table->collisionDisabling.Find(collisionDisablingKey) : nullptr;
    if (!record || record->disable) return;
    // A pending disabling ends now, so a limb both name ends up on the new layer.
    collisionDisablingTween.Complete();
    ForEachDisabledLimb(*record, [&](engine::Object& limb) { DoLayerSwitch(limb, record->switchToLayer); });
    collisionDisablingTween = After(record->time, [this, collisionDisablingKey] { EndCollisionDisabling(collisionDisablingKey); });
}

void HumanidController::EndCollisionDisabling(const std::string& collisionDisablingKey) {
    collisionDisablingTween.Reset();
    const MovementForcesData* table = movementForcesData.Get();
    const CollisionDisablingData* record = table ? table->collisionDisabling.Find(collisionDisablingKey) : nullptr;
    if (record) ForEachDisabledLimb(*record, [&](engine::Object& limb) { RestoreLayerSafely(limb); });
}

void HumanidController::DoLayerSwitch(engine::Object& limb, int switchToLayer) {
    RemoveLimbFromRenableList(limb);
    limb.layer = switchToLayer;
}

void HumanidController::RestoreLayerSafely(engine::Object& limb) {
    if (IsSwitchLayerSafe(limb)) limb.layer = object().layer;
    else objectsToRenableCollisionWhensafe.emplace_back(&limb);
}

void HumanidController::TryToRestoreLayer(engine::Object& limb) {
    if (!IsSwitchLayerSafe(limb)) return;
    limb.layer = object().layer;
    RemoveLimbFromRenableList(limb);
}

void HumanidController::RemoveLimbFromRenableList(const engine::Object& limb) {
    auto& waiting = objectsToRenableCollisionWhensafe;
    auto it = std::find_if(waiting.begin(), waiting.end(), [&](const auto& h) { return h.Get() == &limb; });
    if (it != waiting.end()) waiting.erase(it);
}

bool HumanidController::IsSwitchLayerSafe(const engine::Object& limb) const {
    const auto* box = limb.GetComponent<engine::BoxCollider>();
    auto* physics = object().world().GetSystem<engine::PhysicsWorld>();
    if (!box || !physics) return true;
    engine::Vec3 half = box->size() * 0.5f;
    if (half.z <= 0) half.z = engine::physics_config::kPlaneDepth * 0.5f;  // a depth of 0 is the plane's
    // The centre offset is added unturned: the limbs' boxes sit centred on their objects.
    engine::Vec3 centre = limb.transform().position() + box->center();
    return !physics->CheckBox(centre, half, limb.transform().rotation(), strikeLayerMask.value | groundLayer.value);
}

void HumanidController::RestoreLayersWhenSafe() {
    auto& waiting = objectsToRenableCollisionWhensafe;
    for (size_t k = waiting.size(); k-- > 0;) {
        if (k >= waiting.size()) continue;  // an earlier duplicate went, and the list moved up
        engine::Object* limb = waiting[k].Get();
        if (!limb) {
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        TryToRestoreLayer(*limb);
    }
}

void HumanidController::RestoreWaitingLayers() {
    // A limb lying on the floor never reads as safe, yet the walk to spawn lifts it clear and
    // passes through everything anyway: every limb takes its own layer back now.
    collisionDisablingTween.Complete();
    for (const auto& waiting : objectsToRenableCollisionWhensafe)
        if (engine::Object* limb = waiting.Get()) limb->layer = object().layer;
    objectsToRenableCollisionWhensafe.clear();
}
