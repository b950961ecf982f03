#pragma once
// The hit manager: the block response every unlisted hit ends in, and the operations every hit
// response shares: hit effects, the hit sound scaled by the striking limb's speed, the hit push
// clamped to 0..2 times the strike's force, and the hit screen shake. The first instance
// becomes `i`; a later one destroys its own object; one at the scene root outlives scene loads.
#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/combat/HitsManagerTypes.h"
#include "game/combat/OnHitResponseEvent.h"
#include "game/fighter/HumanidTypes.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine
class StrikeArea;
class HitController;

class HitsManager : public engine::Component, public HitsManagerTypes {
public:
    /// An effect spawned with Left is turned by -180 degrees.
    enum class EffectDirection { Left = 0, Right = 1 };

    static engine::Handle<HitsManager> i;

    /// Last fallback of every hit; bound to OnGlobalDefaultHitResponse in the game scene.
    OnHitResponseEvent globalDefaultOnHitResponse;
    float defaultBlockedImpactForceMulti = 0.5f;

    static void Fields(engine::FieldList<HitsManager>& f);
    void Awake() override;

    /// The block: effect once per struck entity and activation, "Strike" by speed, a push.
    void OnGlobalDefaultHitResponse(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);

    /// The effect at the collider's point nearest to the area.
    static engine::ParticleSystem* DoOnHitEffect(StrikeArea& strikeArea, engine::Collider& collider,
                                                 const engine::Template* effectPrefab, EffectDirection effectDirection,
                                                 engine::Color effectColor);
    /// The effect at `position`, unrotated, under the hub's particles parent; null without a
    /// template or without a particle system on its root.
    static engine::ParticleSystem* DoOnHitEffect(engine::Vec3 position, const engine::Template* effectPrefab,
                                                 EffectDirection effectDirection, engine::Color effectColor);
    static void RotateEffect(engine::ParticleSystem& effect, float rotationAngle);
    static void HandleEffectDirection(EffectDirection effectDirection, engine::Transform& effectTransform);
    static void HandleEffectRotation(EffectDirection effectDirection, float rotation, engine::ParticleSystem& effect);

    /// Plays the group at (minStrikeSoundPercent .. 1 by the limb's |vx| + |vy|) × multi and
    /// returns that volume.
    static float CalculateAndPlayHitSound(StrikeArea& strikeArea, const char* strikeSoundName, float multi);
    static float CalcTotalHitForceMulti(float forceMulti, float forceMultiAddition);

    /// Pushes the collider's own body, or the nearest one above it (none: no push).
    static void ApplyHitForce(StrikeArea& strikeArea, engine::Collider& collider, float forceMulti,
                              bool useKnockoutForceVector);
    /// Along the attacker's current strike (mirrored when it faces left), sized by that strike.
    static void ApplyHitForce(StrikeArea& strikeArea, engine::Rigidbody& rb, float forceMulti,
                              bool useKnockoutForceVector);
    /// As above along `forceVector`; `logForce` logs the push first.
    static void ApplyHitForce(engine::Vec2 forceVector, StrikeArea& strikeArea, engine::Rigidbody& rb, float forceMulti,
                              bool logForce, bool useKnockoutForceVector);

    /// A short sideways shake away from the attacker, when the camera manager allows shakes.
    static void DoHitScreenShake(StrikeArea& strikeArea);
    static void DoHitScreenShake(HumanidTypes::FacingSide facingSide);

    /// Left when the area's fighter is tagged "Player1", else Right.
    static EffectDirection AttackerSideDirection(const StrikeArea& strikeArea);
    /// The block effect at the collider, once per struck entity and area activation, turned
    /// by the attacker's side.
    static void DoBlockEffectOnce(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController,
                                  const engine::Template* effectPrefab, engine::Color effectColor);
};

template <>
struct engine::EnumNames<HitsManager::EffectDirection> {
    using T = HitsManager::EffectDirection;
    static constexpr EnumName<T> names[] = {{T::Left, "Left"}, {T::Right, "Right"}};
};
