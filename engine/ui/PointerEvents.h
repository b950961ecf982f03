#pragma once
// Pointer events and the handler interfaces components implement to receive them. A pointer is a
// finger (id >= 0) or a mouse button (id < 0). Each event goes to every component with that
// handler on the first object, from the hit object upwards, that has one.
#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {

class Object;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};       // screen pixels, origin bottom-left
    Vec2 pressPosition{0};  // where it went down
    Vec2 delta{0};          // movement since the last event
    Handle<Object> hit;     // the topmost raycast target under it (may be null)
    Handle<Object> pressed; // the object that took the press (may be null)
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
/// Delivered to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
/// Only when released over the object that took the press, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
    /// Whether a click now would be taken: a control that is not interactable ignores it.
    virtual bool TakesClick() const { return true; }
};
/// A pointer comes over the object (a mouse at any time, a finger while touching).
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
/// Dragging starts once a pressed pointer moved beyond the drag threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
