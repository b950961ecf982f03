#pragma once
// Keys, pointers, focus and pause. One per World:
//     auto& input = world.AddSystem<InputSystem>(world);
// found again with world.GetSystem<InputSystem>(). Events come from two places into one
// queue: the window's SDL event pump (HandleSdlEvent) and scripted calls (Press, PointerDown,
// ...) that tests and the console make. Nothing changes when an event is queued; the whole
// queue is applied, in order, in phase 1 of the next frame (Input), so every reader in a
// frame sees the same state.
//
// Keys are named as SDL names them, in any case: "a", "left shift", "space", "return", "f1".
// A key pressed and released between two frames reads as pressed and released in the same
// frame (never lost), and not held.
//
// Pointers: the left mouse button is pointer kMousePointer (-1); touches are pointers 0, 1,
// ... (a new finger takes the lowest free id). Positions are window pixels, origin top-left,
// y down. Each frame's pointer events (Down, Move while down, Up, and Cancel when focus is
// lost) are listed in pointerEvents() until the next Input phase, and each is also passed to
// the pointer listeners as it is applied. The UI event system either registers a listener or
// reads pointerEvents() from its own Input hook (added to the World after this system).
//
// Losing focus or going to the background releases every held key (reads as released that
// frame) and cancels every pointer, so nothing stays pressed; then the World tells every
// component (OnApplicationFocus / OnApplicationPause). Repeats of the same state are dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/detail/InputEvent.h"
#include "engine/input/detail/SdlEventTranslator.h"
#include "engine/scene/World.h"

namespace engine {

struct PointerInput {
    enum class Kind {
        Down,
        Move,  // only between Down and Up
        Up,
        Cancel,  // the pointer is gone without a release (focus lost): never a click
    };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vec2 position{0, 0};
};

/// A pointer that is down.
struct Pointer {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
};

class InputSystem : public System {
public:
    static constexpr int kMousePointer = -1;
    using PointerListener = std::function<void(const PointerInput&)>;

    /// `world` owns this system and gets the focus and pause broadcasts.
    explicit InputSystem(World& world);

    // --- From the window ----------------------------------------------------------------------
    /// Queues what an SDL event means for input (keys, text, left mouse button and motion,
    /// touches, window focus, minimise and restore, app background and foreground); other
    /// events are ignored.
    void HandleSdlEvent(const SDL_Event& event);
    /// Window size in pixels, used to place touches whose window SDL cannot name.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // --- Scripted (tests, the console): queued like SDL events -----------------------------
    /// Queues the key going down (up); false, logged, for a name SDL does not know.
    bool Press(std::string_view key);
    bool Release(std::string_view key);
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void SetFocused(bool focused);
    void SetPaused(bool paused);
    /// Queues typed text (UTF-8), as SDL's text input would.
    void Type(std::string_view text);

    // --- Keys, as of this frame -------------------------------------------------------------
    /// Unknown names read false and are logged once.
    bool IsKeyHeld(std::string_view key) const;
    /// Went down (up) in this frame's Input phase.
    bool WasKeyPressed(std::string_view key) const;
    bool WasKeyReleased(std::string_view key) const;
    /// Text typed since the last frame.
    const std::string& typedText() const { return typedText_; }

    // --- Pointers, as of this frame ---------------------------------------------------------
    /// This frame's pointer events in order; valid until the next Input phase.
    const std::vector<PointerInput>& pointerEvents() const { return pointerEvents_; }
    /// The pointers that are down, in the order they went down.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    /// The pointer with this id if it is down, else nullptr; valid within the call.
    const Pointer* FindPointer(int id) const;
    /// Where the mouse was last seen, pressed or not.
    Vec2 mousePosition() const { return mousePosition_; }
    /// Calls `listener` with every pointer event as it is applied in the Input phase;
    /// returns the id RemovePointerListener takes.
    int AddPointerListener(PointerListener listener);
    void RemovePointerListener(int id);

    bool isFocused() const { return focused_; }
    bool isPaused() const { return paused_; }

    void Input() override;

private:
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    struct Listener {
        int id;
        PointerListener call;
    };

    bool QueueKey(detail::InputEvent::Kind kind, std::string_view key);
    void Apply(const detail::InputEvent& event);
    void ApplyPointer(const detail::InputEvent& event);
    /// Releases every key and cancels every pointer (focus lost, app paused).
    void ReleaseEverything();
    void Emit(const PointerInput& event);
    const KeyState* FindKey(std::string_view key) const;

    World& world_;
    detail::SdlEventTranslator translator_;
    std::vector<detail::InputEvent> queue_;
    std::map<int32_t, KeyState> keys_;
    std::vector<Pointer> pointers_;
    std::vector<PointerInput> pointerEvents_;
    std::vector<Listener> listeners_;
    std::string typedText_;
    Vec2 mousePosition_{0, 0};
    Vec2 screenSize_{1920, 1080};
    int nextListener_ = 1;
    bool focused_ = true;
    bool paused_ = false;
    mutable std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace engine
