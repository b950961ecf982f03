#include "game/fighter/LimbWallContact.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/control/ControllerBase.h"
#include "game/core/GameManager.h"

namespace {
constexpr const char* kWallTag = "Wall";
constexpr float kAxisTolerance = 1e-4f;
}  // namespace

void LimbWallContact::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    hc = GetComponentInParent<ControllerBase>();
}

engine::Rigidbody* LimbWallContact::Rb() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    return rb.Get();
}

std::optional<float> LimbWallContact::WallHitSpeed(const engine::Collision& collision) {
    const engine::Object* other = collision.gameObject();
    const ControllerBase* fighter = hc.Get();
    if (!other || other->tag != kWallTag || !Rb() || !fighter) return std::nullopt;
    if (const engine::Rigidbody* root = fighter->root.Get(); !root || root->isKinematic()) return std::nullopt;
    // The speed the limb struck at: before the step, as the contact reports it. After the step
    // the wall has already stopped the limb, so its own velocity would read a hard hit as soft.
    engine::Vec3 v = collision.relativeVelocity;
    return std::abs(v.x) + std::abs(v.y);
}

bool LimbWallContact::IsAxis(float normalComponent, float sign) {
    return std::abs(normalComponent - sign) <= kAxisTolerance;
}

engine::Object* LimbWallContact::SpawnDust(const engine::Template& dust, const engine::Collision& collision) {
    const engine::Collider* struck = collision.collider.Get();
    if (!struck) return nullptr;
    engine::Vec3 at = struck->bounds().ClosestPoint(transform().position());
    engine::Object* parent = GameManager::i ? GameManager::i->particlesParent.Get() : nullptr;
    return object().world().Instantiate(dust, parent, at, engine::Quat(1, 0, 0, 0));
}
