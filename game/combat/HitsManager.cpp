/*
 * Carries out the physical and visible side of a hit: effects, sound volume, impulses and camera
 * shake, plus the block that answers when nothing more specific does. The block handler picks an
 * effect from what struck what, then runs effect, sound and push in turn. The ApplyHitForce
 * overloads narrow from collider to body to explicit vector, and the last one does the pushing.
 * They read the strike through the attacker's current strikeIndex, so a push has to be applied
 * while that strike is still the current one.
 */
#include "game/combat/HitsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/combat/CombatManager.h"
#include "game/combat/HitController.h"
#include "game/combat/StrikeArea.h"
#include "game/control/ControllerBase.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/CameraManager.h"
#include "game/seams/Equipment.h"

namespace {
constexpr float kBlendHalf = 0.5f;
constexpr float kMaxForceMulti = 2;
constexpr float kLeftTurn = -180;
constexpr float kEffectSideTurn = 90;

// The hit shake: a short sideways kick away from the attacker.
constexpr float kShakeDuration = 0.1f;
constexpr engine::Vec2 kShakeStrength{2, 0};
constexpr int kShakeVibrato = 16;
constexpr float kShakeRandomness = 0;
constexpr float kShakeSmoothness = 0.15f;
constexpr float kShakeAngleTowardsLeft = 180;

float InverseLerpClamped(float a, float b, float v) {
    // Equal bounds would divide by zero, so they count as the bottom of the range.
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.f, 1.f);
}

// An area without a controller counts as not player one, which decides the side for effects and
// shake.
bool CarriesPlayerOneTag(const StrikeArea& area) {
    const HumanidController* fighter = area.controller.Get();
    return fighter && fighter->object().tag == "Player1";
}

void Play(engine::World& world, const char* group, float volume) {
    if (auto* audio = world.GetSystem<engine::AudioSystem>()) audio->Play(group, volume);
}
}  // namespace

engine::Handle<HitsManager> HitsManager::i;

void HitsManager::Fields(engine::FieldList<HitsManager>& f) {
    f("globalDefaultOnHitResponse", &HitsManager::globalDefaultOnHitResponse)(
        "defaultBlockedImpactForceMulti", &HitsManager::defaultBlockedImpactForceMulti);
}

void HitsManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

HitsManager::EffectDirection HitsManager::AttackerSideDirection(const StrikeArea& strikeArea) {
    return CarriesPlayerOneTag(strikeArea) ? EffectDirection::Left : EffectDirection::Right;
}

// --- The block ----------------------------------------------------------------------------------------

void HitsManager::OnGlobalDefaultHitResponse(StrikeArea& strikeArea, engine::Collider& collider,
                                             HitController& hitController) {
    engine::World& world = object().world();
    engine::Object* areaParent = strikeArea.object().parent();
    // The weapon is looked for on the strike area's direct parent, so the area has to sit
    // immediately under its Bat, Gun or ThrownKnife.
    Bat* attackingBat = areaParent ? areaParent->GetComponent<Bat>() : nullptr;
    Gun* gun = nullptr;
    bool metalBlock = false;
    if (Bat* struckBat = collider.object().GetComponent<Bat>()) {
        if (attackingBat) {
            metalBlock = true;
            Play(world, "Strike", 0.5f);
            Play(world, "Armor Damage", 1);
        } else if (strikeArea.object().name.rfind("Bullet", 0) == 0) {
            // The name test matches at the start only: "Bullet 2" qualifies, "Big Bullet" does
            // not. If the parent has no Gun, the area's ordinary block effect is kept.
            gun = areaParent ? areaParent->GetComponent<Gun>() : nullptr;
            Play(world, "Metal Bat Impact", 1);
        } else {
            // Neither a bat nor a bullet struck this bat, so the struck bat reacts itself.
            struckBat->Hit(&collider, 0.75f);
        }
    }
    const engine::Template* effect = strikeArea.blockEffectPrefab.Get();
    const ControllerBase* struckFighter = collider.object().GetComponentInParent<ControllerBase>();
    engine::Color color = struckFighter ? struckFighter->Color() : engine::Color::White();
    if (metalBlock) {
        // metalBlock is set only where attackingBat is non-null, so no further check is needed.
        effect = attackingBat->hitMetalObjectEffect.Get();
        color = attackingBat->hitObjectEffectColor;
    } else if (gun) {
        effect = gun->hitMetalObjectEffect.Get();
        color = gun->hitObjectEffectColor;
    }
    // Only the effect is limited to once per struck entity. The sound and the push below happen on
    // each call.
    DoBlockEffectOnce(strikeArea, collider, hitController, effect, color);
    CalculateAndPlayHitSound(strikeArea, "Strike", 1);
    ApplyHitForce(strikeArea, collider, defaultBlockedImpactForceMulti, false);
    if (ThrownKnife* knife = areaParent ? areaParent->GetComponent<ThrownKnife>() : nullptr) knife->Bounce(&collider);
    // Bat against bat has already had its sounds above, so the attacking bat's own reaction is
    // left for other targets.
    if (!metalBlock && attackingBat) attackingBat->Hit(&collider, 0.75f);
}

// --- Effects ----------------------------------------------------------------------------------------------

void HitsManager::DoBlockEffectOnce(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController,
                                    const engine::Template* effectPrefab, engine::Color effectColor) {
    // Keyed by the object of the hit controller, not by the collider, so touching two limbs of one
    // fighter gives a single effect.
    engine::Handle<engine::Object> struck(&hitController.object());
    auto& done = strikeArea.blockEffectDone;
    if (std::find(done.begin(), done.end(), struck) != done.end()) return;
    DoOnHitEffect(strikeArea, collider, effectPrefab, AttackerSideDirection(strikeArea), effectColor);
    // Recorded even if no effect could be spawned, so a missing prefab is not tried again for this
    // entity.
    done.push_back(struck);
}

engine::ParticleSystem* HitsManager::DoOnHitEffect(StrikeArea& strikeArea, engine::Collider& collider,
                                                   const engine::Template* effectPrefab, EffectDirection effectDirection,
                                                   engine::Color effectColor) {
    // Places the effect on the struck collider, at the point nearest to the strike area.
    return DoOnHitEffect(collider.ClosestPoint(strikeArea.transform().position()), effectPrefab, effectDirection,
                         effectColor);
}

engine::ParticleSystem* HitsManager::DoOnHitEffect(engine::Vec3 position, const engine::Template* effectPrefab,
                                                   EffectDirection effectDirection, engine::Color effectColor) {
    if (!effectPrefab || !engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    GameManager* game = GameManager::i.Get();
    // Without a GameManager the effect is still spawned, just with no parent.
    engine::Object* parent = game ? game->particlesParent.Get() : nullptr;
    engine::Object* instance = world.Instantiate(*effectPrefab, parent, position, engine::Quat(1, 0, 0, 0));
    auto* effect = instance->GetComponent<engine::ParticleSystem>();
    if (!effect) {
        engine::LogError("HitsManager", instance->name, ": a hit effect needs a ParticleSystem on its root");
        // An instance without a root ParticleSystem is removed at once, so that it does not linger
        // in the world.
        world.Destroy(instance);
        return nullptr;
    }
    // Effects are used as authored for Right; only Left needs turning.
    if (effectDirection == EffectDirection::Left) RotateEffect(*effect, kLeftTurn);
    effect->startColor = engine::MinMaxColor(effectColor);
    for (engine::Object* child : instance->children()) {
        auto* childEffect = child->GetComponent<engine::ParticleSystem>();
        if (!childEffect) continue;
        engine::MinMaxColor& c = childEffect->startColor;
        // White at both ends marks a child that takes the hit colour outright. Other children keep
        // half of their own: a channel at 0.2 under a hit colour of 0.8 ends at 0.5. Only direct
        // children are tinted.
        bool pureWhite = c.min == engine::Color::White() && c.max == engine::Color::White();
        if (pureWhite) {
            c = engine::MinMaxColor(effectColor);
        } else {
            c.min = engine::Lerp(effectColor, c.min, kBlendHalf);
            c.max = engine::Lerp(effectColor, c.max, kBlendHalf);
        }
    }
    return effect;
}

void HitsManager::RotateEffect(engine::ParticleSystem& effect, float rotationAngle) {
    effect.flipRotation = 1;
    // The angle is set, not added, so repeating the call leaves the same pose.
    effect.transform().SetLocalEulerAngles({0, 0, rotationAngle});
    for (engine::Object* child : effect.object().children()) {
        if (child->tag != "ChildParticleFlip") continue;
        if (auto* childEffect = child->GetComponent<engine::ParticleSystem>()) childEffect->startRotationDegrees = 0;
    }
}

void HitsManager::HandleEffectDirection(EffectDirection effectDirection, engine::Transform& effectTransform) {
    if (effectDirection != EffectDirection::Left) return;
    engine::Vec3 scale = effectTransform.localScale();
    // This negates the present scale, so a second call with Left undoes the first. Call it once
    // per effect.
    scale.x = -scale.x;
    effectTransform.SetLocalScale(scale);
}

void HitsManager::HandleEffectRotation(EffectDirection effectDirection, float rotation, engine::ParticleSystem& effect) {
    // The two sides end up 180 degrees apart: a rotation of 30 gives -60 for Right and 120 for
    // Left.
    float z = effectDirection == EffectDirection::Right ? rotation - kEffectSideTurn : rotation + kEffectSideTurn;
    effect.transform().SetRotation(engine::QuatFromZDegrees(z));
}

// --- Sound and pushes -------------------------------------------------------------------------------

float HitsManager::CalculateAndPlayHitSound(StrikeArea& strikeArea, const char* strikeSoundName, float multi) {
    const engine::Rigidbody* limb = strikeArea.parentRigidBody.Get();
    engine::Vec3 v = limb ? limb->velocity() : engine::Vec3(0);
    // This is the sum of the axes, not the length: (3, 4) counts as 7 rather than 5. The velocity
    // limits in CombatManager have to be tuned against that sum.
    float speed = std::abs(v.x) + std::abs(v.y);
    const CombatManager* combat = CombatManager::i.Get();
    // Without a CombatManager both t and least are 1, so the sound plays at the full multi.
    float t = combat ? InverseLerpClamped(combat->minStrikeVelocityForSound, combat->maxStrikeVelocityForSound, speed) : 1;
    float least = combat ? combat->minStrikeSoundPercent : 1;
    // Speed fills the range between the least volume and 1: least 0.4 with t at 0.5 gives 0.7,
    // then times multi.
    float volume = (least + (1 - least) * t) * multi;
    Play(strikeArea.object().world(), strikeSoundName, volume);
    return volume;
}

float HitsManager::CalcTotalHitForceMulti(float forceMulti, float forceMultiAddition) {
    // 1.5 plus 0.8 is cut to 2, and a negative sum becomes 0, so the multiplier cannot reverse a
    // push.
    return std::clamp(forceMulti + forceMultiAddition, 0.f, kMaxForceMulti);
}

void HitsManager::ApplyHitForce(StrikeArea& strikeArea, engine::Collider& collider, float forceMulti,
                                bool useKnockoutForceVector) {
    engine::Object& struck = collider.object();
    engine::Rigidbody* rb = struck.GetComponent<engine::Rigidbody>();
    // The struck object's own body comes first, then one further up, so a collider on a child
    // still moves the body it belongs to. With no body at all there is no push.
    if (!rb) rb = struck.GetComponentInParent<engine::Rigidbody>();
    if (rb) ApplyHitForce(strikeArea, *rb, forceMulti, useKnockoutForceVector);
}

void HitsManager::ApplyHitForce(StrikeArea& strikeArea, engine::Rigidbody& rb, float forceMulti,
                                bool useKnockoutForceVector) {
    const HumanidController* attacker = strikeArea.controller.Get();
    const StrikeData* strike = attacker ? attacker->GetStrikeData(attacker->strikeIndex) : nullptr;
    if (!strike) return;
    ApplyHitForce(strike->GetStrikeVector(useKnockoutForceVector), strikeArea, rb, forceMulti, false,
                  useKnockoutForceVector);
}

void HitsManager::ApplyHitForce(engine::Vec2 forceVector, StrikeArea& strikeArea, engine::Rigidbody& rb,
                                float forceMulti, bool logForce, bool useKnockoutForceVector) {
    const HumanidController* attacker = strikeArea.controller.Get();
    const StrikeData* strike = attacker ? attacker->GetStrikeData(attacker->strikeIndex) : nullptr;
    // The strike supplies the force even when the caller brings its own vector, so without one
    // nothing is pushed.
    if (!strike) return;
    engine::Vec2 direction = strikeArea.FacingDirection(forceVector);
    float multi = CalcTotalHitForceMulti(forceMulti, strikeArea.additionalForceMulti);
    if (logForce) {
        engine::Vec2 plain = direction * multi * strike->strikeForce;
        engine::LogInfo("HitsManager", "Force: (", plain.x, ", ", plain.y, ")");
    }
    // A direction of (1, 0), a multiplier of 1.5 and a strike force of 10 give an impulse of (15,
    // 0).
    engine::Vec2 push = direction * multi * strike->GetStrikeForce(useKnockoutForceVector);
    rb.AddForce(engine::Vec3(push, 0), engine::ForceMode::Impulse);
}

// --- Screen shake -----------------------------------------------------------------------------------

namespace {
void HitShake(float initialAngle) {
    CameraManager* camera = CameraManager::i.Get();
    // The camera's doScreenShake switch is honoured here, so both public overloads obey it.
    if (!camera || !camera->doScreenShake) return;
    engine::CameraRig* rig = camera->CameraShake();
    if (!rig) return;
    engine::CameraShakeDef shake;
    shake.duration = kShakeDuration;
    shake.strength = kShakeStrength;
    shake.vibrato = kShakeVibrato;
    shake.randomness = kShakeRandomness;
    shake.initialAngle = initialAngle;
    shake.rotation = 0;
    shake.smoothness = kShakeSmoothness;
    // The shake keeps its 0.1 seconds of real time even while the game is slowed.
    shake.ignoreTimeScale = true;
    rig->Shake(shake);
}
}  // namespace

void HitsManager::DoHitScreenShake(StrikeArea& strikeArea) {
    HitShake(CarriesPlayerOneTag(strikeArea) ? kShakeAngleTowardsLeft : 0);
}

void HitsManager::DoHitScreenShake(HumanidTypes::FacingSide facingSide) {
    // Goes by a facing instead of a tag, so it needs no strike area: Right gives the same 180 as a
    // strike by Player1.
    HitShake(facingSide == HumanidTypes::FacingSide::Right ? kShakeAngleTowardsLeft : 0);
}
