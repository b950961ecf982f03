/*
 * Gives a fight button its colour, facing and press animation. Creation finds the parts, mask and
 * particle and records the mask's resting size; enabling matches the particle to the button's
 * scale and tints everything from the player's fighter; start mirrors the icon. Press and release
 * then tween the parts and mask between their pressed and resting scales through two shared
 * handles.
 */
#include "game/ui/SkrimInputButton.h"

#include <cmath>

#include "engine/locale/TextCase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/fighter/HumanidController.h"

namespace {
constexpr engine::TweenClock kUi = engine::TweenClock::Unscaled;
}

void SkrimInputButton::Fields(engine::FieldList<SkrimInputButton>& f) {
    using S = SkrimInputButton;
    f.Inherit<QuorButton>()("player", &S::player)("downScaleTime", &S::downScaleTime)("scaleDownAmount", &S::scaleDownAmount)(
        "highlightMaskDownScaleTime", &S::highlightMaskDownScaleTime);
}

// Replaces the base's "Parts" child, so the lookups through Parts() work beneath "Input Parts"
// instead.
engine::Object* SkrimInputButton::GetParts() { return object().FindChild("Input Parts"); }

void SkrimInputButton::FindParticle() {
    // The particle is looked up on the button itself, not beneath the parts.
    engine::Object* p = object().FindChild("Input Particle");
    inputParticle = p ? p->GetComponent<engine::ParticleSystem>() : nullptr;
}

void SkrimInputButton::Awake() {
    QuorButton::Awake();
    engine::Object* p = Parts();
    highlightMask = p ? p->FindChild("Highlight Mask") : nullptr;
    // Recorded before a press can shrink the mask. Only x is kept and later written to all axes,
    // so the mask is expected to have a uniform scale: 1.2 comes back as (1.2, 1.2, 1.2).
    if (engine::Object* mask = highlightMask.Get()) highlightMaskInitialScale = mask->transform().localScale().x;
    FindParticle();
}

void SkrimInputButton::Start() {
    // The copy is a snapshot: a later change of the button's scale reaches the particle only at
    // the next enable.
    if (auto* particle = inputParticle.Get()) particle->transform().SetLocalScale(transform().localScale());
    SetIconFacing(object());
}

void SkrimInputButton::OnEnable() {
    if (auto* particle = inputParticle.Get()) particle->transform().SetLocalScale(transform().localScale());
    SetColor();
}

void SkrimInputButton::OnDisable() {
    // The resting scales are written directly instead of tweened, so a button hidden in mid-press
    // does not depend on a release to grow back.
    if (engine::Object* p = Parts()) p->transform().SetLocalScale({1, 1, 1});
    if (engine::Object* mask = highlightMask.Get()) mask->transform().SetLocalScale(engine::Vec3(highlightMaskInitialScale));
}

void SkrimInputButton::EmitParticle() {
    if (auto* particle = inputParticle.Get()) particle->Emit(1);
}

// With yOnly the mask closes vertically and keeps its width; otherwise it shrinks to nothing on
// all axes. Without a mask nothing happens.
void SkrimInputButton::KillAndScaleMask(bool yOnly) {
    engine::Object* mask = highlightMask.Get();
    if (!mask) return;
    highlightMaskScaleTween.Kill(true);
    engine::TweenDef def{.duration = highlightMaskDownScaleTime, .clock = kUi};
    highlightMaskScaleTween = yOnly ? engine::Tweens().ScaleY(mask, 0, def) : engine::Tweens().Scale(mask, 0, def);
}

void SkrimInputButton::OnDown() {
    scaleTween.Kill(true);
    if (engine::Object* p = Parts()) scaleTween = engine::Tweens().Scale(p, scaleDownAmount, {.duration = downScaleTime, .clock = kUi});
    KillAndScaleMask(false);
    EmitParticle();
}

void SkrimInputButton::OnUp() {
    scaleTween.Kill(true);
    // The targets are absolute resting scales, not the inverse of the press. A release without a
    // press before it, or two in a row, therefore ends at the same size.
    if (engine::Object* p = Parts()) scaleTween = engine::Tweens().Scale(p, 1, {.duration = downScaleTime, .clock = kUi});
    if (engine::Object* mask = highlightMask.Get()) {
        highlightMaskScaleTween.Kill(true);
        highlightMaskScaleTween =
            engine::Tweens().Scale(mask, highlightMaskInitialScale, {.duration = highlightMaskDownScaleTime, .clock = kUi});
    }
}

void SkrimInputButton::SetColor() {
    GameManager* game = GameManager::i.Get();
    // The shared pointer may still be empty when a button is enabled, so the world is searched
    // before giving up.
    if (!game) game = object().world().FindObjectOfType<GameManager>();
    // Any value of player other than One selects the second fighter.
    HumanidController* fighter = !game ? nullptr : player == GameManager::Players::One ? game->Player1() : game->Player2();
    if (!fighter) return;
    TintParts(Parts(), inputParticle.Get(), fighter->Color());
}

void SkrimInputButton::TintParts(engine::Object* parts, engine::ParticleSystem* particle, engine::Color c) {
    auto image = [parts](const char* name) {
        engine::Object* part = parts ? parts->FindChild(name) : nullptr;
        return part ? part->GetComponent<engine::Image>() : nullptr;
    };
    // A whole "Base" wins; the halves are tried only when it or its image is absent. The
    // assignment replaces the complete colour, alpha included.
    if (auto* base = image("Base")) {
        base->color = c;
    } else {
        for (const char* half : {"Base Top", "Base Bottom"})
            if (auto* halfImage = image(half)) halfImage->color = c;
    }
    if (auto* icon = image("Icon")) icon->color = c;
    if (particle) particle->startColor = engine::MinMaxColor(c);
}

void SkrimInputButton::Mirror(engine::Object& o, const engine::Vec3& from) {
    // Using −|x| rather than −x makes the mirror repeatable: 0.8 becomes −0.8, and a second call
    // leaves it at −0.8.
    o.transform().SetLocalScale({-std::fabs(from.x), from.y, 0});
}

void SkrimInputButton::SetIconFacing(engine::Object& button) {
    engine::Object* icon = button.FindChild("Input Parts/Icon");
    if (!icon) return;
    std::string n = engine::ToUpper(button.name);
    bool two = n.find('2') != std::string::npos;
    bool offense = n.find("OFFENSE") != std::string::npos, defense = n.find("DEFENSE") != std::string::npos;
    // "Offense 2" and "Defense" are mirrored; "Offense" and "Defense 2" keep the scale they were
    // authored with.
    if ((two && offense) || (!two && defense)) Mirror(*icon, icon->transform().localScale());
}
