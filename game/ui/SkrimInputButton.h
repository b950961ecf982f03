#pragma once
// The look of a fight button (offense or defense): tinted in its fighter's colour, pressed it
// shrinks its parts and its highlight mask and emits one particle. It only animates: the press
// reaches the fighter through the pointer bindings on the same object (FightButtonInput).
//
// Mirroring by object name (upper-cased): a button whose name holds "2" and "OFFENSE", or no
// "2" and "DEFENSE", shows its icon mirrored.
#include "engine/base/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameManager.h"
#include "game/ui/QuorButton.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class SkrimInputButton : public QuorButton {
public:
    GameManager::Players player = GameManager::Players::One;
    float downScaleTime = 0.1f;  // seconds
    float scaleDownAmount = 0.9f;
    engine::TweenHandle scaleTween;
    float highlightMaskDownScaleTime = 0.1f;  // seconds
    engine::TweenHandle highlightMaskScaleTween;
    engine::Handle<engine::Object> highlightMask;
    float highlightMaskInitialScale = 1;
    engine::Handle<engine::ParticleSystem> inputParticle;

    static void Fields(engine::FieldList<SkrimInputButton>& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Object* GetParts() override;
    void OnDown() override;
    void OnUp() override;

    /// Re-tints the base (or its top and bottom halves), the icon and the particle from the
    /// fighter; keeps the current colour while there is no fighter.
    void SetColor();
    /// Tints a fight button's parts ("Base", or "Base Top" and "Base Bottom", and "Icon") and
    /// its particle; either may be null.
    static void TintParts(engine::Object* parts, engine::ParticleSystem* particle, engine::Color c);
    static void SetIconFacing(engine::Object& button);

protected:
    void FindParticle();
    void EmitParticle();
    void KillAndScaleMask(bool yOnly);
    /// The same mirror as a flip of x: (−|x|, y, 0).
    static void Mirror(engine::Object& o, const engine::Vec3& from);
};
