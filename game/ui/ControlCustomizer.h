#pragma once
// One layout screen of the fight buttons ("Customize Controls 1P" or "2P"): the player picks a
// preview and moves three sliders (size, x, y, each 0..1); the preview and the in-game button
// it drives follow at once and the values go to the in-memory store. Only OnBack saves them,
// so a screen left any other way loses the edit at the next start.
//
// x and y are anchored positions in canvas units from the screen's bottom corner the button is
// anchored to. The upper limits depend on the button's size: MaxX is the room left beside the
// scaled button, so enlarging a button near an edge pulls it back inside.
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Slider;
}  // namespace engine
class CustomizableButton;

class ControlCustomizer : public engine::Component {
public:
    /// The six fight buttons; each value's name is the stem of its saved keys.
    enum class CustomizableButtons {
        None = 0, Defense1p = 1, Offense1p = 2, Defense2pPlayer1 = 3, Offense2pPlayer1 = 4,
        Defense2pPlayer2 = 5, Offense2pPlayer2 = 6,
    };

    float minSize = 0.6f, maxSize = 1.4f;  // slider range of the uniform scale
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // canvas units; maxX and maxY are computed, not read
    CustomizableButtons selectedButtonEnum = CustomizableButtons::None;  // selected first
    engine::Handle<CustomizableButton> selectedButton;
    engine::ObjectRef sizeSlider, xSlider, ySlider;
    engine::Handle<engine::RectTransform> rectTransform;  // own rect, found on first use

    static void Fields(engine::FieldList<ControlCustomizer>& f);
    static void Methods(engine::MethodList<ControlCustomizer>& m);
    /// Listens to the sliders and selects `selectedButtonEnum` without a particle.
    void Start() override;
    void OnDestroy() override;

    /// The room beside the selected preview at its scale; never below 0.
    float MaxX();
    float MaxY();

    void SetButtonSelected(CustomizableButtons button) { SetButtonSelected(button, true); }
    void SetButtonSelected(CustomizableButtons button, bool doEmitParticle);
    /// Sets the sliders from the selected preview without firing their events.
    void UpdateSliders();
    void SizeChange();
    void XChange();
    void YChange();
    /// Leaving the screen: the in-game buttons take the previews' layout and all 18 keys are
    /// saved. `gameMode` true for the two-player screen.
    void OnBack(bool gameMode);

    /// The preview child of each value on a customise screen ("" for None).
    static const char* PreviewName(CustomizableButtons button);
    CustomizableButton* Preview(CustomizableButtons button) const;

private:
    engine::RectTransform* OwnRect();
    engine::Slider* SliderOf(const engine::ObjectRef& ref) const;
    void DoSetButtonSelected(CustomizableButtons button, bool emit);
    static void RefreshTweenGroups(engine::Object* holder);
};

template <>
struct engine::EnumNames<ControlCustomizer::CustomizableButtons> {
    using B = ControlCustomizer::CustomizableButtons;
    static constexpr EnumName<B> names[] = {{B::None, "None"},
                                            {B::Defense1p, "Defense1p"},
                                            {B::Offense1p, "Offense1p"},
                                            {B::Defense2pPlayer1, "Defense2pPlayer1"},
                                            {B::Offense2pPlayer1, "Offense2pPlayer1"},
                                            {B::Defense2pPlayer2, "Defense2pPlayer2"},
                                            {B::Offense2pPlayer2, "Offense2pPlayer2"}};
};
