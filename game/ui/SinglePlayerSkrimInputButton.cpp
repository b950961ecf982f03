/*
 * Adapts the fight button to the one-player layouts. Creation finds the parts and the particle,
 * enabling sizes the particle to the camera's view and tints the button, and start mirrors the
 * base by the object's name. A press squashes the parts and the mask in y only, while the release
 * is the inherited one.
 */
#include "game/ui/SinglePlayerSkrimInputButton.h"

#include <cmath>

#include "engine/locale/TextCase.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"

namespace {
// Particle scale per metre of the camera's half view: the press flash covers the screen.
constexpr float kParticleScreenScale = 200;
}  // namespace

void SinglePlayerSkrimInputButton::Fields(engine::FieldList<SinglePlayerSkrimInputButton>& f) {
    f.Inherit<SkrimInputButton>()("scaleInputParticle", &SinglePlayerSkrimInputButton::scaleInputParticle);
}

void SinglePlayerSkrimInputButton::Awake() {
    parts = GetParts();
    FindParticle();
}

void SinglePlayerSkrimInputButton::Start() { SetBaseFacing(object()); }

void SinglePlayerSkrimInputButton::OnEnable() {
    auto* particle = inputParticle.Get();
    if (scaleInputParticle && particle) {
        const engine::Camera* camera = engine::Camera::Main(object().world());
        // An orthographic size is half the view's height, and the aspect gives the width. Without
        // a camera the fallback is 5 high and 5 * 16 / 9 = 8.89 wide, which gives a scale of about
        // 1778 by 1000.
        float halfHeight = camera ? camera->orthographicSize : 5.f;
        float halfWidth = camera ? halfHeight * camera->aspect() : halfHeight * 16.f / 9.f;
        // Keeps a particle that was flipped in x flipped, since the new scale is built from
        // positive sizes.
        float sign = particle->transform().localScale().x < 0 ? -1.f : 1.f;
        particle->transform().SetLocalScale({sign * halfWidth * kParticleScreenScale, halfHeight * kParticleScreenScale, 1});
    }
    SetColor();
}

void SinglePlayerSkrimInputButton::OnDown() {
    // The old tween is killed before its handle is overwritten; otherwise two tweens could drive
    // the same scale.
    scaleTween.Kill(true);
    if (engine::Object* p = Parts())
        scaleTween = engine::Tweens().ScaleY(p, scaleDownAmount, {.duration = downScaleTime, .clock = engine::TweenClock::Unscaled});
    KillAndScaleMask(true);
    EmitParticle();
}

void SinglePlayerSkrimInputButton::SetBaseFacing(engine::Object& button) {
    // Upper-casing makes the match ignore case. "Defense 2" and "Offense" are mirrored, while
    // "Offense 2" and "Defense" keep their authored facing.
    std::string n = engine::ToUpper(button.name);
    engine::Object* base = button.FindChild("Input Parts/Base");
    if (n.find('2') != std::string::npos) {
        if (base && n.find("DEFENSE") != std::string::npos) Mirror(*base, base->transform().localScale());
        return;
    }
    if (n.find("OFFENSE") == std::string::npos) return;
    if (base) {
        Mirror(*base, base->transform().localScale());
        return;
    }
    engine::Object* top = button.FindChild("Input Parts/Base Top");
    engine::Object* bottom = button.FindChild("Input Parts/Base Bottom");
    if (!top) return;
    // Both halves are given the top's scale, so the bottom's own size is replaced and the two stay
    // matched.
    engine::Vec3 from = top->transform().localScale();
    Mirror(*top, from);
    if (bottom) Mirror(*bottom, from);
}
