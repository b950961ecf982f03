#pragma once
// What the input system queues between frames: SDL events and scripted calls both become
// these, so one path turns them into state in the Input phase.
#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace engine::detail {

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Focus, Pause, Text };
    Kind kind = Kind::KeyDown;
    int32_t key = 0;      // KeyDown, KeyUp: an SDL key code
    int pointerId = 0;    // Pointer*
    Vec2 position{0, 0};  // Pointer*: window pixels
    bool on = false;      // Focus: focused; Pause: paused
    std::string text;     // Text: UTF-8

    static InputEvent Key(Kind kind, int32_t key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent Pointer(Kind kind, int id, Vec2 position) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        e.position = position;
        return e;
    }
    /// Focus or Pause.
    static InputEvent Toggle(Kind kind, bool on) {
        InputEvent e;
        e.kind = kind;
        e.on = on;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
};

}  // namespace engine::detail
