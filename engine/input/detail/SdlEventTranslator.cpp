/*
 * Turns one SDL event into at most one input event, appended to the caller's vector. Translate
 * switches on the event type and hands window and finger events to their own helpers. The only
 * state kept between calls is the table of fingers that are down, so finger events must be passed
 * in the order SDL sends them: the down claims a pointer id, motions look it up and the up frees
 * it.
 */
#include "engine/input/detail/SdlEventTranslator.h"

#include <SDL_touch.h>
#include <SDL_video.h>

#include "engine/input/InputSystem.h"

namespace engine::detail {

namespace {
using Kind = InputEvent::Kind;

InputEvent PointerEventAt(Kind kind, int id, int x, int y) {
    return InputEvent::Pointer(kind, id, {static_cast<float>(x), static_cast<float>(y)});
}
}  // namespace

void SdlEventTranslator::Translate(const SDL_Event& event, Vec2 fallbackScreenSize, std::vector<InputEvent>& out) {
    const int mouse = InputSystem::kMousePointer;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            out.push_back(
                InputEvent::Key(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, event.key.keysym.sym));
            return;
        case SDL_TEXTINPUT: out.push_back(InputEvent::Typed(event.text.text)); return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            out.push_back(PointerEventAt(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, mouse,
                                         event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Queued whether or not a button is held, because the mouse position is tracked even
            // when nothing is pressed.
            out.push_back(PointerEventAt(Kind::PointerMove, mouse, event.motion.x, event.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(event.tfinger, fallbackScreenSize, out); return;
        case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, out); return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(InputEvent::Toggle(Kind::Pause, event.type == SDL_APP_WILLENTERBACKGROUND));
            return;
        default: return;
    }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(InputEvent::Toggle(Kind::Focus, event.event == SDL_WINDOWEVENT_FOCUS_GAINED));
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            out.push_back(InputEvent::Toggle(Kind::Pause, event.event == SDL_WINDOWEVENT_MINIMIZED));
            return;
        default: return;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& event, Vec2 fallbackScreenSize,
                                         std::vector<InputEvent>& out) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    auto id = FingerPointer(event.fingerId, event.type == SDL_FINGERDOWN);
    if (!id) return;  // a finger that went down before we listened
    Vec2 size = fallbackScreenSize;
    if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        size = {static_cast<float>(w), static_cast<float>(h)};
    }
    Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                : event.type == SDL_FINGERUP ? Kind::PointerUp
                                             : Kind::PointerMove;
    // SDL gives touches as fractions of the window: x 0.5 in a window 1920 wide becomes 960.
    out.push_back(InputEvent::Pointer(kind, *id, {event.x * size.x, event.y * size.y}));
    // Freed only after the event is queued, and emptied rather than erased, because the index is
    // the id. With fingers 0 and 1 down, lifting 0 leaves the other as 1, and the next new finger
    // takes 0.
    if (kind == Kind::PointerUp) fingers_[static_cast<size_t>(*id)].reset();
}

// Looks for the finger before claiming anything, so a second down of a finger already in the table
// gets the same id back. An empty slot never equals a finger, so freed ids cannot match here.
std::optional<int> SdlEventTranslator::FingerPointer(SDL_FingerID finger, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return static_cast<int>(i);
    if (!claim) return std::nullopt;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

}  // namespace engine::detail
