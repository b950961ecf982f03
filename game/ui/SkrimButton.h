#pragma once
// The menu button: pressed it shrinks its parts and sweeps a white highlight open with a
// click sound; released it grows back and fades the highlight; a click runs its authored
// handlers. Not interactable, it shows its "Disable" part.
#include "engine/base/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/QuorButton.h"

class SkrimButton : public QuorButton {
public:
    engine::UiEvent<> m_OnClick;
    engine::Handle<engine::Object> buttonHighlight, disableState;
    float downScaleAmount = 0.9f;
    float downScaleTime = 0.1f, downHighlightTime = 0.2f;  // seconds
    engine::TweenHandle scaleTween, highlightTween, hightlightFadeTween;

    static void Fields(engine::FieldList<SkrimButton>& f);
    void Awake() override;
    void Init();

    void SetInteractable(bool isInteractable) override;
    void OnClick() override;
    void OnDown() override;
    void OnUp() override;
};
