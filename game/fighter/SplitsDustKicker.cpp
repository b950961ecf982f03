/*
 * Turns a limb's hit into a dust puff, but only while the fighter's animator is in the splits
 * state. A hit has to pass the speed, prefab, animator and state tests before SpawnDust makes the
 * puff; the emitters are then widened only if the first contact is a floor.
 */
#include "game/fighter/SplitsDustKicker.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/control/ControllerBase.h"
#include "game/fighter/DustKicker.h"

namespace {
constexpr const char* kSplitsState = "Both Down";
constexpr float kFloorShapeRadius = 1.5f;       // world units: the width of the splits
constexpr float kFloorChildShapeRadius = 1.0f;  // the finer dust of the puff's first child
}  // namespace

void SplitsDustKicker::Fields(engine::FieldList<SplitsDustKicker>& f) { f("dustPrefab", &SplitsDustKicker::dustPrefab); }

void SplitsDustKicker::OnCollisionEnter(const engine::Collision& collision) {
    std::optional<float> speed = WallHitSpeed(collision);
    const engine::Template* dust = dustPrefab.Get();
    const ControllerBase* fighter = hc.Get();
    engine::Animator* animator = fighter ? fighter->Animator() : nullptr;
    // The empty speed is ruled out first, since reading an empty optional is undefined.
    if (!speed || !DustKicker::RaisesDust(*speed) || !dust || !animator) return;
    if (animator->GetCurrentStateName() != kSplitsState) return;
    engine::Object* puff = SpawnDust(*dust, collision);
    // The contact count is tested before contact 0 is read. A puff that fails here still plays, at
    // its prefab's own size.
    if (!puff || collision.contactCount == 0 || !IsAxis(collision.GetContact(0).normal.y, 1)) return;
    if (auto* particles = puff->GetComponent<engine::ParticleSystem>()) particles->shapeRadius = kFloorShapeRadius;
    engine::Transform& t = puff->transform();
    if (engine::Transform* first = t.GetChild(0))
        if (auto* child = first->object().GetComponent<engine::ParticleSystem>()) child->shapeRadius = kFloorChildShapeRadius;
}
