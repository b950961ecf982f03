/*
 * Adds a highlight flash and a gold payment to the dummy's reaction to a head hit. OnHeadCritHit
 * first closes the struck controller to further hits, which also spaces the payments, then plays
 * the shared feedback, flashes and pays. Gold reaches the HUD, the level's running total and the
 * in-memory balance, and only while the bonus timer is above 0.
 */
#include "game/targets/BonusDummyController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/combat/HitController.h"
#include "game/combat/HitsManager.h"
#include "game/combat/OnHitResponseEvent.h"
#include "game/combat/StrikeArea.h"
#include "game/combat/StrikeData.h"
#include "game/core/GameManager.h"
#include "game/targets/TargetHitFeedback.h"
#include "game/ui/UiManager.h"

void BonusDummyController::Fields(engine::FieldList<BonusDummyController>& f) {
    using B = BonusDummyController;
    f.Inherit<DummyController>();
    f("goldHitEffect", &B::goldHitEffect)("goldHitEffectStrong", &B::goldHitEffectStrong)(
        "goldHitColor", &B::goldHitColor)("highlightIntensity", &B::highlightIntensity)(
        "highlightTweenTime", &B::highlightTweenTime)("goldHitVolume", &B::goldHitVolume)(
        "goldToGivePerHit", &B::goldToGivePerHit)("goldToGivePerHitStrong", &B::goldToGivePerHitStrong);
}

void BonusDummyController::RegisterHitResponses() {
    HitResponseMethods::Register<BonusDummyController>("OnHeadCritHit", &BonusDummyController::OnHeadCritHit);
}

void BonusDummyController::OnDestroy() {
    // The base kills its own re-enable tween; this class adds only the highlight's.
    DummyController::OnDestroy();
    highlightTween.Kill();
}

void BonusDummyController::OnHeadCritHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& struck) {
    // Repeats the base method's two steps instead of calling it, so a step added there must be
    // added here too.
    HoldOffHits(struck);
    TargetHitFeedback::Play(object(), strikeArea, collider);
    FlashHighlight(collider);
    PayGold(strikeArea, collider);
}

void BonusDummyController::FlashHighlight(engine::Collider& collider) {
    // A fade still running from an earlier hit would go on pulling down the alpha set below.
    highlightTween.Kill();
    engine::Object* highlight = collider.object().FindChild("Highlight");
    auto* sprite = highlight ? highlight->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    sprite->color.a = highlightIntensity;
    highlightTween = engine::TweenAlpha(sprite, 0, {.duration = highlightTweenTime, .owner = &object()});
}

void BonusDummyController::PayGold(StrikeArea& strikeArea, engine::Collider& collider) {
    GameManager* game = GameManager::i.Get();
    // Feedback and flash have already played by now; an expired timer only withholds the gold, its
    // burst and the coin sounds.
    if (!game || game->bonusLevelTimer <= 0) return;
    const StrikeData* strike = strikeArea.GetActiveStrikeData();
    // With no active strike the hit counts as a normal one and pays goldToGivePerHit.
    bool strong = strike && strike->attackType == HitsManagerTypes::AttackType::Strong;
    float amount = strong ? goldToGivePerHitStrong : goldToGivePerHit;
    HitsManager::EffectDirection side =
        object().tag == "Player1" ? HitsManager::EffectDirection::Left : HitsManager::EffectDirection::Right;
    HitsManager::DoOnHitEffect(strikeArea, collider, (strong ? goldHitEffectStrong : goldHitEffect).Get(), side,
                               goldHitColor);
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) {
        audio->Play("Coin", goldHitVolume);
        audio->Play("Coins Rattle", goldHitVolume);
    }
    // A reference into the stored settings, so the addition at the end changes the balance itself.
    float& gold = game->floatSettings["gold"];
    // The HUD gets the balance before the payment and the amount apart, so this must run before
    // the addition: with 50 gold and a strong hit of 3 it receives 50 and 3, then the balance
    // becomes 53.
    if (UiManager* ui = UiManager::i.Get()) ui->UpdateBonusHudGoldDisplay(gold, amount);
    game->totalBonusLevelGoldGained += amount;
    gold += amount;
}
