#pragma once
// The bonus level's dummy: a training dummy that flashes its hit highlight and, while the bonus
// timer runs, pays gold per hit (more for strong attacks) into the HUD's count and the player's
// gold, which the level end saves.
#include "engine/assets/Assets.h"
#include "engine/base/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/targets/DummyController.h"

namespace engine {
class Template;
}

class BonusDummyController : public DummyController {
public:
    engine::AssetRef<engine::Template> goldHitEffect, goldHitEffectStrong;
    engine::Color goldHitColor{1, 0.85f, 0.2f, 1};
    engine::TweenHandle highlightTween;
    float highlightIntensity = 1;
    float highlightTweenTime = 0.3f;
    float goldHitVolume = 1;
    float goldToGivePerHit = 1, goldToGivePerHitStrong = 3;

    static void Fields(engine::FieldList<BonusDummyController>& f);
    static void RegisterHitResponses();

    void OnDestroy() override;
    void OnHeadCritHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& struck) override;

private:
    void FlashHighlight(engine::Collider& collider);
    /// Pays for the hit while the bonus timer is above 0; nothing is saved here.
    void PayGold(StrikeArea& strikeArea, engine::Collider& collider);
};
