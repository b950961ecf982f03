#pragma once
// A preview of one fight button on a layout screen. It drives its linked in-game button: a
// change of scale or position applies to both. Selected, its highlight mask shrinks away;
// back to normal, the mask grows back.
//
// SetupButton is also how every in-game fight button takes its layout. Saved values are
// outside input, so they are clamped when applied: the size stays within kMinButtonSize ..
// kMaxButtonSize and the whole button stays inside its parent's rect (once that rect can hold
// it: before the canvas's first layout it cannot, and the next enable re-applies).
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ControlCustomizer.h"


class CustomizableButton : public engine::Component {
public:
    /// Positive: x measured from the left edge; Negative: from the right edge (x <= 0).
    enum class Sign { Positive = 1, Negative = -1 };
    static constexpr float kMinButtonSize = 0.3f, kMaxButtonSize = 2.f;  // uniform scale

    ControlCustomizer::CustomizableButtons _button = ControlCustomizer::CustomizableButtons::None;
    engine::ObjectRef linkedButton;  // the in-game button (CustomizableButtonInGame) it drives
    Sign xSign = Sign::Positive;
    float highlightMaskDownScaleTime = 0.1f;  // seconds
    engine::TweenHandle highlightMaskScaleTween;
    engine::Handle<engine::Object> highlightMask;  // "Input Parts/Highlight Mask"
    float highlightMaskInitialScale = 1;           // the mask's x scale at creation
    engine::Handle<engine::ParticleSystem> inputParticle;  // "Input Particle"
    float initialParticleStartSize = 0;
    engine::Handle<engine::RectTransform> rectTransform;

    static void Fields(engine::FieldList<CustomizableButton>& f);
    /// Finds the mask and particle, applies the saved layout and shows the normal look.
    void Awake() override;
    /// Shows the layout in memory: the screen may first wake before the store is loaded.
    void OnEnable() override;
    /// Takes its fighter's colour and faces its icon as the fight button does.
    void Start() override;

    float Width() const;
    float Height() const;
    float Scale() const;
    /// Scales the preview and its linked button uniformly and resizes the particle.
    void SetScale(float scale);
    float Y() const;
    void SetY(float y);
    /// The x from the left edge whatever the sign: anchored x, plus maxX for Negative.
    float GetX(float maxX) const;
    /// Places the preview and its linked button at `newX` from the left edge; returns the
    /// anchored x (the saved value).
    float SetX(float newX, float maxX);

    /// Copies scale and anchored position to the linked button.
    void UpdateLinked();
    void SetButtonNormal();
    void SetButtonSelected(bool doEmitParticle);
    void AdjustParticleSize();

    /// Applies the saved layout of `buttonEnumString` (a value's name) to `rectTransform`, or
    /// with `useDefaults` the one-player default of its kind (defense or offense).
    static void SetupButton(std::string_view buttonEnumString, engine::RectTransform& rectTransform, bool useDefaults);
    void SetupButton();

private:
    engine::RectTransform* Rect() const { return rectTransform.Get(); }
    engine::RectTransform* LinkedRect() const;
    void ScaleMask(float to);
};

template <>
struct engine::EnumNames<CustomizableButton::Sign> {
    using S = CustomizableButton::Sign;
    static constexpr EnumName<S> names[] = {{S::Positive, "Positive"}, {S::Negative, "Negative"}};
};
