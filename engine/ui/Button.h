#pragma once
// A button: a click (press and release over it) runs onClick while it is interactable.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;
    static void Fields(FieldList<Button>& f) { f.Inherit<Selectable>()("onClick", &Button::onClick); }
    void OnPointerClick(const PointerEvent& e) override;
    bool TakesClick() const override { return IsInteractable(); }
};

/// Authored bindings for raw pointer events on its object (down, up, click, enter, exit).
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
public:
    UiEvent<> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    static void Fields(FieldList<EventTrigger>& f);
    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(object()); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(object()); }
    void OnPointerClick(const PointerEvent&) override { onPointerClick.Invoke(object()); }
    void OnPointerEnter(const PointerEvent&) override { onPointerEnter.Invoke(object()); }
    void OnPointerExit(const PointerEvent&) override { onPointerExit.Invoke(object()); }
};

}  // namespace engine
