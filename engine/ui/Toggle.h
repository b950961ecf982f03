#pragma once
// An on/off switch: a click flips it; `graphic` (the check mark) shows while on. Setting the
// value from code fires onValueChanged only when the value changes.
#include "engine/scene/Binding.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn = true;
    ObjectRef graphic;
    UiEvent<bool> onValueChanged;
    static void Fields(FieldList<Toggle>& f);

    /// Sets the value; fires onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEvent& e) override;
    bool TakesClick() const override { return IsInteractable(); }
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
};

}  // namespace engine
