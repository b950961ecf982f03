#pragma once
// Base of the controls a pointer operates (buttons, toggles, sliders): they respond only while
// interactable, enabled and under no canvas group that is not interactable.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;
    static void Fields(FieldList<Selectable>& f) { f("interactable", &Selectable::interactable); }
    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const;
};

}  // namespace engine
