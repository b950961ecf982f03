/*
 * Turns a limb's collision into a puff in stages: a speed test, the spawn, then a turn and resize
 * for walls only. The thresholds come from the shared CombatManager; without one no hit raises
 * dust.
 */
#include "game/fighter/DustKicker.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "game/combat/CombatManager.h"
#include "game/core/Utils.h"

namespace {
constexpr float kWallTurnDegrees = -90;  // times the sign of the wall's normal x
}

void DustKicker::Fields(engine::FieldList<DustKicker>& f) { f("dustPrefab", &DustKicker::dustPrefab); }

bool DustKicker::RaisesDust(float speed) {
    const CombatManager* tuning = CombatManager::i.Get();
    return tuning && speed >= tuning->minWallVelocityForDust;
}

float DustKicker::SizeForSpeed(float speed) {
    const CombatManager* tuning = CombatManager::i.Get();
    if (!tuning) return 1;
    return Quor::Utils::LerpFromInverseLerp(tuning->minWallVelocityForDust, tuning->maxWallVelocityForDust, speed,
                                            tuning->minWallDustSizePercent, 1);
}

void DustKicker::OnCollisionEnter(const engine::Collision& collision) {
    std::optional<float> speed = WallHitSpeed(collision);
    const engine::Template* dust = dustPrefab.Get();
    // GetContact(0) below needs at least one contact, so a collision without any stops here.
    if (!speed || !RaisesDust(*speed) || !dust || collision.contactCount == 0) return;
    engine::Object* puff = SpawnDust(*dust, collision);
    if (!puff) return;
    float nx = collision.GetContact(0).normal.x;
    // Floors, ceilings and slopes leave here with the puff as spawned.
    if (!IsAxis(nx, 1) && !IsAxis(nx, -1)) return;
    engine::Transform& t = puff->transform();
    // A normal x of 1 turns the puff to -90 degrees, -1 to 90.
    t.SetLocalEulerAngles({0, 0, kWallTurnDegrees * (nx > 0 ? 1.f : -1.f)});
    t.SetLocalScale(engine::Vec3(t.localScale().x * SizeForSpeed(*speed)));
}
