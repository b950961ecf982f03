#pragma once
// The training dummy: it never fights back, goes down like a knocked-out fighter on a clean head
// hit, and takes hits again half a second (game time) later. Its template binds OnHeadCritHit as
// the head's hit response.
#include "engine/base/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/control/ControllerBase.h"

namespace engine {
class Collider;
}
class HitController;
class StrikeArea;

class DummyController : public ControllerBase {
public:
    static constexpr float kReEnableTime = 0.5f;  // seconds of game time before the next hit counts

    engine::Handle<HitController> hitController;
    engine::TweenHandle onCritHeadHitTween;

    static void Fields(engine::FieldList<DummyController>& f);
    static void RegisterHitResponses();

    void InitController() override;
    void ResetForSetupRound() override;
    void OnDestroy() override;

    virtual void OnHeadCritHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& struck);

protected:
    /// Clears the struck controller's canBeHit and sets it again after kReEnableTime.
    void HoldOffHits(HitController& struck);
};
