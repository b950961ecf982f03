/*
 * Animates a menu button's press and release and runs its authored click handlers. Creation lets
 * the base find the parts, then looks up the highlight and the disabled look beneath them. Press
 * and release share tween handles, and their tweens use unscaled time, so they keep moving while
 * game time is slowed or stopped.
 */
#include "game/ui/SkrimButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace {
constexpr float kHighlightAlpha = 0.35f;
constexpr engine::TweenClock kUi = engine::TweenClock::Unscaled;
}  // namespace

void SkrimButton::Fields(engine::FieldList<SkrimButton>& f) {
    using S = SkrimButton;
    f.Inherit<QuorButton>()("m_OnClick", &S::m_OnClick)("downScaleAmount", &S::downScaleAmount)(
        "downScaleTime", &S::downScaleTime)("downHighlightTime", &S::downHighlightTime);
}

void SkrimButton::Awake() {
    // Must come before Init, which searches under the parts the base has just found.
    QuorButton::Awake();
    Init();
}

void SkrimButton::Init() {
    engine::Object* p = Parts();
    buttonHighlight = p ? p->FindChild("Highlight") : nullptr;
    disableState = p ? p->FindChild("Disable") : nullptr;
    // Only a locked button is applied here; an interactable one leaves the "Disable" part as it
    // was authored.
    if (!interactable) SetInteractable(false);
}

void SkrimButton::SetInteractable(bool isInteractable) {
    interactable = isInteractable;
    if (engine::Object* disable = disableState.Get()) disable->SetActive(!isInteractable);
}

void SkrimButton::OnClick() { m_OnClick.Invoke(object()); }

void SkrimButton::OnDown() {
    scaleTween.Kill(false);
    highlightTween.Kill(false);
    // An amount of 1 means no shrinking. Press and release both skip the tween then, so parts
    // authored at another scale are not pulled to 1.
    if (downScaleAmount != 1)
        if (engine::Object* p = Parts()) scaleTween = engine::Tweens().Scale(p, downScaleAmount, {.duration = downScaleTime, .clock = kUi});
    if (engine::Object* highlight = buttonHighlight.Get()) {
        highlight->SetActive(true);
        // The previous release faded the alpha to 0, so it has to be restored before the highlight
        // can be seen again.
        if (auto* image = highlight->GetComponent<engine::Image>()) image->color = {1, 1, 1, kHighlightAlpha};
        // Starting at zero width is what makes the x tween below read as a sweep.
        highlight->transform().SetLocalScale({0, 1, 1});
        highlightTween = engine::Tweens().ScaleX(highlight, 1, {.duration = downHighlightTime, .clock = kUi});
    }
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->Play("Ui Button Click", 1);
}

void SkrimButton::OnUp() {
    scaleTween.Kill(false);
    hightlightFadeTween.Kill(false);
    highlightTween.Kill(true);
    if (downScaleAmount != 1)
        if (engine::Object* p = Parts()) scaleTween = engine::Tweens().Scale(p, 1, {.duration = downScaleTime, .clock = kUi});
    // Only the alpha is taken away. The highlight object stays active until the next press resets
    // its colour and width.
    if (engine::Object* highlight = buttonHighlight.Get())
        hightlightFadeTween = engine::TweenAlpha(highlight->GetComponent<engine::Image>(), 0,
                                                 {.duration = downHighlightTime, .clock = kUi});
}
