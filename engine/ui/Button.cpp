/*
 * Runs a button's event on a click, passing the button's own object, and ties the event trigger's
 * events to their field names.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Object.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke(object());
}

void EventTrigger::Fields(FieldList<EventTrigger>& f) {
    f("onPointerDown", &EventTrigger::onPointerDown)("onPointerUp", &EventTrigger::onPointerUp)(
        "onPointerClick", &EventTrigger::onPointerClick)("onPointerEnter", &EventTrigger::onPointerEnter)(
        "onPointerExit", &EventTrigger::onPointerExit);
}

}  // namespace engine
