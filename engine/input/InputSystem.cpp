/*
 * Turns queued key, pointer, text, focus and pause events into per-frame input state. SDL events
 * and the direct calls such as Press only add to queue_; nothing changes until Input runs, which
 * clears last frame's edges and applies the queue in order. Key state is then polled by name,
 * while pointer events are both recorded for the frame and sent to listeners. Losing focus or
 * pausing releases all keys and cancels all pointers.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/detail/KeyNames.h"

namespace engine {

namespace {
using Kind = detail::InputEvent::Kind;
using detail::InputEvent;
}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}

// --- Feeding ---------------------------------------------------------------------------------

void InputSystem::HandleSdlEvent(const SDL_Event& event) { translator_.Translate(event, screenSize_, queue_); }

// The name is resolved here, so a bad one returns false and queues nothing.
bool InputSystem::QueueKey(Kind kind, std::string_view key) {
    auto code = detail::KeyFromName(key);
    if (!code) {
        LogWarning("Input", "unknown key name '", key,
                   "' (use SDL's names in any case: \"a\", \"left shift\", \"space\")");
        return false;
    }
    queue_.push_back(InputEvent::Key(kind, *code));
    return true;
}

bool InputSystem::Press(std::string_view key) { return QueueKey(Kind::KeyDown, key); }
bool InputSystem::Release(std::string_view key) { return QueueKey(Kind::KeyUp, key); }

void InputSystem::PointerDown(int id, Vec2 position) {
    queue_.push_back(InputEvent::Pointer(Kind::PointerDown, id, position));
}
void InputSystem::PointerMove(int id, Vec2 position) {
    queue_.push_back(InputEvent::Pointer(Kind::PointerMove, id, position));
}
void InputSystem::PointerUp(int id, Vec2 position) {
    queue_.push_back(InputEvent::Pointer(Kind::PointerUp, id, position));
}
void InputSystem::SetFocused(bool focused) { queue_.push_back(InputEvent::Toggle(Kind::Focus, focused)); }
void InputSystem::SetPaused(bool paused) { queue_.push_back(InputEvent::Toggle(Kind::Pause, paused)); }
void InputSystem::Type(std::string_view text) { queue_.push_back(InputEvent::Typed(std::string(text))); }

// --- Input phase -----------------------------------------------------------------------------

void InputSystem::Input() {
    // Edges last from one Input call to the next; held is left alone because it spans frames.
    for (auto& [code, key] : keys_) key.pressed = key.released = false;
    pointerEvents_.clear();
    typedText_.clear();
    // Events queued by the callbacks below (a component pressing a key on focus) wait for
    // the next frame, so the queue is never changed while it is walked.
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const InputEvent& e : events) Apply(e);
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
        case Kind::KeyDown: {
            KeyState& key = keys_[e.key];
            // A repeated KeyDown for a held key is dropped, so pressed marks only the first.
            if (key.held) return;
            key.held = key.pressed = true;
            return;
        }
        case Kind::KeyUp: {
            KeyState& key = keys_[e.key];
            // Also drops the late KeyUp of a key that ReleaseEverything has already let go. A key
            // that goes down and up in one frame ends with pressed and released both true and held
            // false.
            if (!key.held) return;
            key.held = false;
            key.released = true;
            return;
        }
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: ApplyPointer(e); return;
        case Kind::Focus:
            if (e.on == focused_) return;
            focused_ = e.on;
            // Runs before the broadcast, so components told of the change already see no key held
            // and no pointer down.
            if (!focused_) ReleaseEverything();
            world_.BroadcastApplicationFocus(focused_);
            return;
        case Kind::Pause:
            if (e.on == paused_) return;
            paused_ = e.on;
            if (paused_) ReleaseEverything();
            world_.BroadcastApplicationPause(paused_);
            return;
        case Kind::Text: typedText_ += e.text; return;
    }
}

void InputSystem::ApplyPointer(const InputEvent& e) {
    // Done before the lookup, so the mouse position also follows moves with no button down;
    // pointers_ holds only pointers that are down.
    if (e.pointerId == kMousePointer) mousePosition_ = e.position;
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.pointerId; });
    if (e.kind == Kind::PointerDown) {
        if (it != pointers_.end()) {
            LogWarning("Input", "pointer ", e.pointerId, " went down twice without going up; the second is ignored");
            return;
        }
        pointers_.push_back({e.pointerId, e.position, e.position});
        Emit({PointerInput::Kind::Down, e.pointerId, e.position});
        return;
    }
    if (it == pointers_.end()) return;  // a move or release of a pointer that is not down
    if (e.kind == Kind::PointerMove) {
        it->position = e.position;
        Emit({PointerInput::Kind::Move, e.pointerId, e.position});
        return;
    }
    // Removed before Emit, so a listener that calls FindPointer on Up gets null, while on Down and
    // Move it finds the pointer at its new position.
    pointers_.erase(it);
    Emit({PointerInput::Kind::Up, e.pointerId, e.position});
}

void InputSystem::ReleaseEverything() {
    for (auto& [code, key] : keys_) {
        // The |= keeps a release from earlier in the same frame, when held is already false.
        key.released |= key.held;
        key.held = false;
    }
    // The list is emptied first: listeners hearing Cancel find no pointer down, and the loop walks
    // a local copy. Each Cancel carries the pointer's last position.
    auto cancelled = std::move(pointers_);
    pointers_.clear();
    for (const Pointer& p : cancelled) Emit({PointerInput::Kind::Cancel, p.id, p.position});
}

// A listener removed by another during the call still gets this event; one added waits for the
// next.
void InputSystem::Emit(const PointerInput& event) {
    pointerEvents_.push_back(event);
    // A snapshot: a listener may add or remove listeners while it runs.
    auto listeners = listeners_;
    for (const Listener& l : listeners) l.call(event);
}

// Returns the id to pass to RemovePointerListener. Ids count up and are not reused after a
// removal.
int InputSystem::AddPointerListener(PointerListener listener) {
    listeners_.push_back({nextListener_, std::move(listener)});
    return nextListener_++;
}

void InputSystem::RemovePointerListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// --- Reading ---------------------------------------------------------------------------------

const InputSystem::KeyState* InputSystem::FindKey(std::string_view key) const {
    auto code = detail::KeyFromName(key);
    if (!code) {
        // insert reports true only for a new name, so polling a bad name every frame warns once
        // per spelling.
        if (reportedNames_.insert(std::string(key)).second)
            LogWarning("Input", "unknown key name '", key,
                       "' reads as never pressed (use SDL's names: \"a\", \"left shift\")");
        return nullptr;
    }
    auto it = keys_.find(*code);
    // Null also covers a valid key with no event so far; callers read both cases as false.
    return it == keys_.end() ? nullptr : &it->second;
}

bool InputSystem::IsKeyHeld(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->held;
}

bool InputSystem::WasKeyPressed(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->pressed;
}

bool InputSystem::WasKeyReleased(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->released;
}

// Null when the pointer is not down. The result points into pointers_, which Input changes, so
// don't keep it across frames.
const Pointer* InputSystem::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace engine
