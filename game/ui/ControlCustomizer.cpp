/*
 * Turns three sliders into the scale and position of the selected preview button, and back.
 * Selecting a button sets the sliders from it silently; a slider event then runs the matching
 * change method, which applies the value to the preview and writes it to the GameManager's
 * in-memory settings. Position limits are worked out from the button's current scale whenever they
 * are needed, so none is cached. OnBack passes the previews' layout on to their linked buttons and
 * saves.
 */
#include "game/ui/ControlCustomizer.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/ui/CustomizableButton.h"
#include "game/ui/TweenGroup.h"

namespace {
using Buttons = ControlCustomizer::CustomizableButtons;

float InverseLerp(float from, float to, float value) { return Quor::Utils::LerpFromInverseLerp(from, to, value, 0, 1); }
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

// The key is the enum name plus the suffix, such as "Defense1p_size", so renaming an enum entry
// would orphan saved layouts. Without a GameManager the value is not stored, though the preview
// still changes.
void StoreLayoutValue(Buttons button, const char* suffix, float value) {
    if (GameManager* game = GameManager::i.Get())
        game->floatSettings[std::string(engine::EnumToString(button)) + suffix] = value;
}
}  // namespace

void ControlCustomizer::Fields(engine::FieldList<ControlCustomizer>& f) {
    using C = ControlCustomizer;
    f("minSize", &C::minSize)("maxSize", &C::maxSize)("minX", &C::minX)("maxX", &C::maxX)("minY", &C::minY)(
        "maxY", &C::maxY)("selectedButtonEnum", &C::selectedButtonEnum)("sizeSlider", &C::sizeSlider)(
        "xSlider", &C::xSlider)("ySlider", &C::ySlider);
}

void ControlCustomizer::Methods(engine::MethodList<ControlCustomizer>& m) {
    // Previews name their value: {"method": "ControlCustomizer.SetButtonSelected", "arg": "Defense1p"}.
    m.Add("SetButtonSelected", [](ControlCustomizer& c, const engine::BindingArg& a) {
        std::string name = a.AsString();
        // An unknown name is logged with the accepted ones and leaves the selection as it was.
        if (auto button = engine::EnumFromString<Buttons>(name)) c.SetButtonSelected(*button);
        else engine::LogError("ControlCustomizer", "no fight button '", name, "' (expected one of ",
                              engine::EnumNameList<Buttons>(), ")");
    });
    m("OnBack", &ControlCustomizer::OnBack);
}

void ControlCustomizer::Start() {
    engine::Handle<ControlCustomizer> self(this);
    // The listener ignores the float it is handed, because the change methods read the slider
    // themselves and are also called directly by SizeChange. The handle covers an event that
    // arrives after this component is gone.
    auto listen = [self](const engine::ObjectRef& ref, void (ControlCustomizer::*change)()) {
        if (engine::Slider* slider = self->SliderOf(ref))
            slider->onValueChanged.AddListener([self, change](float) {
                if (ControlCustomizer* c = self.Get()) (c->*change)();
            });
    };
    listen(sizeSlider, &ControlCustomizer::SizeChange);
    listen(xSlider, &ControlCustomizer::XChange);
    listen(ySlider, &ControlCustomizer::YChange);
    // If the authored value is None there is no preview to find, and the sliders stay untouched
    // until a button is picked.
    DoSetButtonSelected(selectedButtonEnum, false);
}

// Drops the sliders' listeners wholesale, not just the ones added in Start.
void ControlCustomizer::OnDestroy() {
    for (const engine::ObjectRef* ref : {&sizeSlider, &xSlider, &ySlider})
        if (engine::Slider* slider = SliderOf(*ref)) slider->onValueChanged.RemoveAllListeners();
}

engine::RectTransform* ControlCustomizer::OwnRect() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    return rectTransform.Get();
}

engine::Slider* ControlCustomizer::SliderOf(const engine::ObjectRef& ref) const { return ref.Get<engine::Slider>(); }

// A large maxSize could leave less room than the button: the limit stops at 0 rather than turning
// negative, which would flip the slider's direction.
float ControlCustomizer::MaxX() {
    engine::RectTransform* rect = OwnRect();
    CustomizableButton* button = selectedButton.Get();
    if (!rect || !button) return 0;
    // On a screen 1000 wide, a button 200 wide has a limit of 880 at scale 0.6 and 720 at scale
    // 1.4.
    return std::max(0.f, rect->rectSize().x - button->Width() * button->Scale());
}

float ControlCustomizer::MaxY() {
    engine::RectTransform* rect = OwnRect();
    CustomizableButton* button = selectedButton.Get();
    if (!rect || !button) return 0;
    return std::max(0.f, rect->rectSize().y - button->Height() * button->Scale());
}

void ControlCustomizer::SetButtonSelected(CustomizableButtons button, bool doEmitParticle) {
    DoSetButtonSelected(button, doEmitParticle);
}

void ControlCustomizer::DoSetButtonSelected(CustomizableButtons button, bool emit) {
    selectedButtonEnum = button;
    CustomizableButton* previous = selectedButton.Get();
    CustomizableButton* next = Preview(button);
    if (previous && previous != next) previous->SetButtonNormal();
    // Picking the selected button again emits no second particle and leaves the sliders alone.
    if (!next || next == previous) return;
    // Must be set before UpdateSliders, which reads the selection both directly and through MaxX
    // and MaxY.
    selectedButton = next;
    next->SetButtonSelected(emit);
    UpdateSliders();
}

// Silent sets: the size change calls this and then the x and y changes itself, so a slider
// event fired from here would run the same change again (and, through float rounding, again).
void ControlCustomizer::UpdateSliders() {
    CustomizableButton* button = selectedButton.Get();
    if (!button) return;
    // One limit serves both GetX and the slider's range, so the two are measured against the same
    // width.
    float maxXNow = MaxX();
    if (engine::Slider* s = SliderOf(sizeSlider)) s->SetValueWithoutNotify(InverseLerp(minSize, maxSize, button->Scale()));
    if (engine::Slider* s = SliderOf(xSlider)) s->SetValueWithoutNotify(InverseLerp(minX, maxXNow, button->GetX(maxXNow)));
    if (engine::Slider* s = SliderOf(ySlider)) s->SetValueWithoutNotify(InverseLerp(minY, MaxY(), button->Y()));
}

// The position limits depend on the size, so the order matters: store the size, re-read the
// sliders against the new limits, then re-place x and y from them.
void ControlCustomizer::SizeChange() {
    CustomizableButton* button = selectedButton.Get();
    engine::Slider* slider = SliderOf(sizeSlider);
    if (!button || !slider) return;
    float scale = Lerp(minSize, maxSize, slider->normalizedValue());
    button->SetScale(scale);
    StoreLayoutValue(button->_button, "_size", scale);
    // An x of 800 fits the limit of 880 at scale 0.6 but not the 720 at scale 1.4. The x slider
    // then lands at its end, and XChange brings the button back to 720.
    UpdateSliders();
    XChange();
    YChange();
}

void ControlCustomizer::XChange() {
    CustomizableButton* button = selectedButton.Get();
    engine::Slider* slider = SliderOf(xSlider);
    if (!button || !slider) return;
    float maxXNow = MaxX();
    // SetX returns the anchored x, and that is what gets stored, not the slider's own value; y
    // below is stored just as computed.
    float anchoredX = button->SetX(Lerp(minX, maxXNow, slider->normalizedValue()), maxXNow);
    StoreLayoutValue(button->_button, "_x", anchoredX);
}

void ControlCustomizer::YChange() {
    CustomizableButton* button = selectedButton.Get();
    engine::Slider* slider = SliderOf(ySlider);
    if (!button || !slider) return;
    // With minY 0 and a limit of 500, a slider at 0.25 gives 125.
    float y = Lerp(minY, MaxY(), slider->normalizedValue());
    button->SetY(y);
    StoreLayoutValue(button->_button, "_y", y);
}

// Accepts null, since OnBack hands over the result of a child lookup that may find nothing.
void ControlCustomizer::RefreshTweenGroups(engine::Object* holder) {
    if (!holder) return;
    for (TweenGroup* group : holder->GetComponents<TweenGroup>()) {
        group->SetAllCurrentValues();
        group->SetAllNonFloatFloats();
    }
}

void ControlCustomizer::OnBack(bool gameMode) {
    RefreshTweenGroups(&object());
    // Both lists are named because copying an initializer_list does not copy its elements; these
    // locals keep the arrays alive while the loop runs over the chosen one.
    const std::initializer_list<Buttons> twoPlayer = {Buttons::Defense2pPlayer1, Buttons::Offense2pPlayer1,
                                                      Buttons::Defense2pPlayer2, Buttons::Offense2pPlayer2};
    const std::initializer_list<Buttons> onePlayer = {Buttons::Defense1p, Buttons::Offense1p};
    for (Buttons button : gameMode ? twoPlayer : onePlayer)
        if (CustomizableButton* preview = Preview(button)) preview->UpdateLinked();
    // Runs after UpdateLinked, so the tween groups of the in-game controls pick up the new layout
    // and not the old one.
    if (engine::Transform* parent = transform().parent())
        RefreshTweenGroups(parent->object().FindChild(gameMode ? "Two Player Controls" : "One Player Controls"));
    if (GameManager* game = GameManager::i.Get()) game->SaveButtonSettings();
}

const char* ControlCustomizer::PreviewName(CustomizableButtons button) {
    // These strings are looked up as child object names, so they must match the screen's objects
    // exactly.
    switch (button) {
        case Buttons::None: return "";
        case Buttons::Defense1p: return "Defense Button";
        case Buttons::Offense1p: return "Offense Button";
        case Buttons::Defense2pPlayer1: return "1 Defense Button";
        case Buttons::Offense2pPlayer1: return "1 Offense Button";
        case Buttons::Defense2pPlayer2: return "2 Defense Button";
        case Buttons::Offense2pPlayer2: return "2 Offense Button";
    }
    return "";
}

CustomizableButton* ControlCustomizer::Preview(CustomizableButtons button) const {
    // The empty name of None skips the lookup and gives null, which callers treat as no preview.
    const char* name = PreviewName(button);
    engine::Object* preview = *name ? object().FindChild(name) : nullptr;
    return preview ? preview->GetComponent<CustomizableButton>() : nullptr;
}
