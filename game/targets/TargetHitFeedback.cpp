/*
 * Plays the complete reaction to a clean head hit for both dummy classes. It holds no state:
 * colours, effect, forces and the active strike are read from the striking area. Camera and time
 * managers are optional, and their effects drop out when they are absent while the rest still
 * plays.
 */
#include "game/targets/TargetHitFeedback.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/combat/HitsManager.h"
#include "game/combat/StrikeArea.h"
#include "game/combat/StrikeData.h"
#include "game/core/TimeManager.h"
#include "game/levels/CameraManager.h"

void TargetHitFeedback::Play(engine::Object& target, StrikeArea& strikeArea, engine::Collider& collider) {
    engine::Color effectColor = strikeArea.isArmored ? strikeArea.armorColor : strikeArea.ControllerColor();
    // BonusDummyController::PayGold picks the side for its gold burst by the same rule; change
    // both together.
    HitsManager::EffectDirection side =
        target.tag == "Player1" ? HitsManager::EffectDirection::Left : HitsManager::EffectDirection::Right;
    HitsManager::DoOnHitEffect(strikeArea, collider, strikeArea.critHitEffectPrefab.Get(), side, effectColor);
    HitsManager::DoHitScreenShake(strikeArea);
    if (CameraManager* camera = CameraManager::i.Get()) camera->DoZoom();
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Knockout", 1);
    if (TimeManager* time = TimeManager::i.Get()) time->KnockoutSlowDown(1, false);
    HitsManager::ApplyHitForce(strikeArea, collider, 1, false);
    const StrikeData* strike = strikeArea.GetActiveStrikeData();
    if (engine::Rigidbody* limb = strikeArea.parentRigidBody.Get(); limb && strike) {
        // A strike vector facing (1, 0) with force 10 and a multiplier of 0.5 gives a single
        // impulse of (5, 0).
        engine::Vec2 push = strikeArea.FacingDirection(strike->strikeVector) * strike->strikeForce *
                            strikeArea.followThroughForceMulti;
        limb->AddForce(engine::Vec3(push, 0), engine::ForceMode::Impulse);
    }
}
