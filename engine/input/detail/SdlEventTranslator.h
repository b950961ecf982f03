#pragma once
// Turns SDL events into input events: keys by key code (repeats dropped), the left mouse
// button as pointer kMousePointer, each touch finger as the lowest free pointer id from 0
// (a lifted finger's id is free for the next), window focus, and the app going to and coming
// back from the background (or the window being minimised and restored) as pause.
// Mouse events SDL makes up from touches, and touches it makes up from the mouse, are
// dropped, so one finger is never two pointers.
#include <SDL_events.h>

#include <optional>
#include <vector>

#include "engine/input/detail/InputEvent.h"

namespace engine::detail {

class SdlEventTranslator {
public:
    /// Appends what `event` means to `out` (nothing for an event input does not use).
    /// Touches are in normalised window coordinates; they are scaled by their window's size,
    /// or by `fallbackScreenSize` when SDL names no window.
    void Translate(const SDL_Event& event, Vec2 fallbackScreenSize, std::vector<InputEvent>& out);

private:
    /// The pointer id of a finger; `claim` gives a new finger the lowest free id.
    std::optional<int> FingerPointer(SDL_FingerID finger, bool claim);
    void TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
    void TranslateFinger(const SDL_TouchFingerEvent& event, Vec2 fallbackScreenSize, std::vector<InputEvent>& out);

    std::vector<std::optional<SDL_FingerID>> fingers_;  // index: pointer id
};

}  // namespace engine::detail
