/*
 * Applies a fight button's size and position to its rect, from the saved float settings or from
 * the default layout, and lets a layout screen move and scale a preview together with its linked
 * button. Both SetupButton overloads end in PlaceInsideParent, the one place where values are
 * limited; the Set methods write what they are given. SetupButton changes only the rect it works
 * on, so UpdateLinked is what carries a freshly applied layout over to the linked button. Awake
 * records the mask's and the particle's starting sizes before anything is resized, because
 * ScaleMask and AdjustParticleSize later work from those records.
 */
#include "game/ui/CustomizableButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/locale/TextCase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/fighter/HumanidController.h"
#include "game/ui/CustomizableButtonInGame.h"
#include "game/ui/SkrimInputButton.h"

namespace {
// Highlight tweens run on unscaled time, so they keep their speed when game time is slowed or
// paused.
constexpr engine::TweenClock kUi = engine::TweenClock::Unscaled;

// Puts the rect at `size` and `position`, both clamped: a finite size within the limits, and
// on each axis a position that keeps the whole scaled rect inside its parent when the parent
// can hold it. Assumes point anchors (anchorMin == anchorMax), as every fight button has.
void PlaceInsideParent(engine::RectTransform& rect, float size, engine::Vec2 position) {
    // Checked before the clamp because std::clamp hands a NaN straight back. An infinite size also
    // becomes 1 here, not the upper limit.
    if (!std::isfinite(size)) size = 1;
    size = std::clamp(size, CustomizableButton::kMinButtonSize, CustomizableButton::kMaxButtonSize);
    rect.transform().SetLocalScale(engine::Vec3(size));
    engine::Vec2 parent = rect.parentSize();
    engine::Vec2 extent = rect.rectSize() * size;
    for (int axis = 0; axis < 2; ++axis) {
        // A coordinate that is not finite falls back to where the rect stands now, which is still
        // clamped below.
        if (!std::isfinite(position[axis])) position[axis] = rect.anchoredPosition[axis];
        // With a parent smaller than the button the upper bound would fall below the lower one,
        // which std::clamp does not allow, so this axis keeps the position unclamped.
        if (parent[axis] < extent[axis]) continue;
        // The lowest anchored position that keeps the low edge inside. For a parent 1000 wide and
        // a rect 200 wide at size 1.5, with pivot 0.5 and anchor 1, the extent is 300, low is 150
        // - 1000 = -850 and the upper bound is -850 + 1000 - 300 = -150.
        float low = rect.pivot[axis] * extent[axis] - rect.anchorMin[axis] * parent[axis];
        position[axis] = std::clamp(position[axis], low, low + parent[axis] - extent[axis]);
    }
    rect.SetAnchoredPosition(position);
}
}  // namespace

void CustomizableButton::Fields(engine::FieldList<CustomizableButton>& f) {
    using C = CustomizableButton;
    f("_button", &C::_button)("linkedButton", &C::linkedButton)("xSign", &C::xSign)(
        "highlightMaskDownScaleTime", &C::highlightMaskDownScaleTime);
}

void CustomizableButton::SetupButton(std::string_view buttonEnumString, engine::RectTransform& rectTransform,
                                     bool useDefaults) {
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    if (useDefaults) {
        const DefaultSettings* defaults = game->defaultSettings.Get();
        if (!defaults) return;
        // The kind is read from the name, ignoring case: a name without "DEFENSE" in it gets the
        // offense layout.
        bool defense = engine::ToUpper(buttonEnumString).find("DEFENSE") != std::string::npos;
        const ButtonSettings& layout = defense ? defaults->Button1pDefense : defaults->Button1pOffense;
        PlaceInsideParent(rectTransform, layout.scale, {layout.x, layout.y});
        return;
    }
    // Before the store is loaded the keys are absent: the authored layout stays until the next enable.
    std::string stem(buttonEnumString);
    auto size = game->floatSettings.find(stem + "_size");
    auto x = game->floatSettings.find(stem + "_x");
    auto y = game->floatSettings.find(stem + "_y");
    // All three values are needed. With one missing nothing is applied, so a saved size is not
    // combined with an authored position.
    if (size == game->floatSettings.end() || x == game->floatSettings.end() || y == game->floatSettings.end()) return;
    PlaceInsideParent(rectTransform, size->second, {x->second, y->second});
}

void CustomizableButton::SetupButton() {
    // The particle is resized after the layout, since its size follows the scale just applied.
    if (engine::RectTransform* rect = Rect()) SetupButton(engine::EnumToString(_button), *rect, false);
    AdjustParticleSize();
}

void CustomizableButton::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
    highlightMask = object().FindChild("Input Parts/Highlight Mask");
    // SetButtonNormal tweens back to this width, so it is read before the first tween can change
    // it.
    if (engine::Object* mask = highlightMask.Get()) highlightMaskInitialScale = mask->transform().localScale().x;
    engine::Object* particle = object().FindChild("Input Particle");
    inputParticle = particle ? particle->GetComponent<engine::ParticleSystem>() : nullptr;
    // Read before the layout's first resize of the particle, which would otherwise be recorded.
    if (engine::ParticleSystem* p = inputParticle.Get()) initialParticleStartSize = p->startSize.max;
    SetupButton();
    SetButtonNormal();
}

void CustomizableButton::OnEnable() { SetupButton(); }

void CustomizableButton::Start() {
    std::string own = engine::ToUpper(object().name);
    engine::Transform* parent = transform().parent();
    std::string parentName = parent ? engine::ToUpper(parent->object().name) : std::string();
    // A '1' anywhere in the button's or its parent's name means player one; otherwise the second
    // player's fighter gives the colour. Without a game or a fighter the tint is skipped.
    bool playerOne = own.find('1') != std::string::npos || parentName.find('1') != std::string::npos;
    GameManager* game = GameManager::i.Get();
    HumanidController* fighter = !game ? nullptr : playerOne ? game->Player1() : game->Player2();
    if (fighter) SkrimInputButton::TintParts(object().FindChild("Input Parts"), inputParticle.Get(), fighter->Color());
    AdjustParticleSize();
    SkrimInputButton::SetIconFacing(object());
}

float CustomizableButton::Width() const { return Rect() ? Rect()->rectSize().x : 0; }
float CustomizableButton::Height() const { return Rect() ? Rect()->rectSize().y : 0; }
float CustomizableButton::Scale() const { return transform().localScale().x; }
float CustomizableButton::Y() const { return Rect() ? Rect()->anchoredPosition.y : 0; }

engine::RectTransform* CustomizableButton::LinkedRect() const {
    engine::Object* linked = linkedButton.Get();
    return linked ? linked->GetComponent<engine::RectTransform>() : nullptr;
}

void CustomizableButton::SetScale(float scale) {
    transform().SetLocalScale(engine::Vec3(scale));
    if (engine::RectTransform* linked = LinkedRect()) linked->transform().SetLocalScale(engine::Vec3(scale));
    // Comes last because it reads the scale back from the transform.
    AdjustParticleSize();
}

void CustomizableButton::SetY(float y) {
    if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPositionY(y);
    if (engine::RectTransform* linked = LinkedRect()) linked->SetAnchoredPositionY(y);
}

float CustomizableButton::GetX(float maxX) const {
    float anchoredX = Rect() ? Rect()->anchoredPosition.x : 0;
    return xSign == Sign::Positive ? anchoredX : anchoredX + maxX;
}

// The inverse of GetX. With maxX 800 and a Negative sign, newX 700 is stored as anchored x -100,
// and GetX(800) gives -100 + 800 = 700 again. The linked button gets the same anchored x, so it
// must share the preview's anchoring to land in the same place.
float CustomizableButton::SetX(float newX, float maxX) {
    float anchoredX = xSign == Sign::Positive ? newX : newX - maxX;
    if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPositionX(anchoredX);
    if (engine::RectTransform* linked = LinkedRect()) linked->SetAnchoredPositionX(anchoredX);
    return anchoredX;
}

void CustomizableButton::UpdateLinked() {
    engine::RectTransform* rect = Rect();
    engine::RectTransform* linked = LinkedRect();
    if (!rect || !linked) return;
    linked->transform().SetLocalScale(transform().localScale());
    linked->SetAnchoredPosition(rect->anchoredPosition);
}

void CustomizableButton::ScaleMask(float to) {
    engine::Object* mask = highlightMask.Get();
    if (!mask) return;
    // Ends the previous tween first, so that a quick select and deselect does not leave two tweens
    // driving the mask's x scale.
    highlightMaskScaleTween.Kill(true);
    highlightMaskScaleTween = engine::Tweens().ScaleX(mask, to, {.duration = highlightMaskDownScaleTime, .clock = kUi});
}

void CustomizableButton::SetButtonNormal() { ScaleMask(highlightMaskInitialScale); }

void CustomizableButton::SetButtonSelected(bool doEmitParticle) {
    ScaleMask(0);
    if (engine::ParticleSystem* particle = inputParticle.Get(); particle && doEmitParticle) particle->Emit(1);
}

void CustomizableButton::AdjustParticleSize() {
    // Multiplies the recorded size, not the current one, so repeated calls do not compound: a
    // recorded 2 gives 3 at scale 1.5 and 2 again at scale 1.
    if (engine::ParticleSystem* particle = inputParticle.Get()) particle->startSize = initialParticleStartSize * Scale();
}
