/*
 * A click goes through SetIsOn and so notifies listeners, while both setters end in ShowGraphic to
 * keep the check mark matching isOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Object.h"

namespace engine {

void Toggle::Fields(FieldList<Toggle>& f) {
    f.Inherit<Selectable>()("isOn", &Toggle::isOn)("graphic", &Toggle::graphic)("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(object(), isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    // A reference that resolves to null is skipped.
    if (Object* g = graphic.Get(); g && g->activeSelf() != isOn) g->SetActive(isOn);
}

}  // namespace engine
