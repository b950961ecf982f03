#pragma once
// A checked reference to one tween, delayed call or sequence, kept across frames. A handle to
// a tween that finished or was killed reads as inactive, and every call on it does nothing,
// so `pulse.Kill()` is always safe. Calls go to the current World's TweenSystem.
#include <cstdint>

#include "engine/tween/TweenDef.h"

namespace engine {

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;
    /// True while the tween waits, runs or is paused (and its owner, if any, lives).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Ends the tween. With `complete` it first jumps to its end value and fires onComplete.
    /// onKill fires either way. Does nothing on an inactive handle.
    void Kill(bool complete = false) const;
    /// Kill(true): end value, onComplete, onKill. A pending delayed call fires now.
    void Complete() const { Kill(true); }
    /// Freezes the tween where it is, its delay included.
    void Pause() const;
    /// Resumes a paused tween.
    void Play() const;
    /// Forgets the tween without touching it.
    void Reset() { index_ = generation_ = 0; }
    bool operator==(const TweenHandle&) const = default;

protected:
    TweenSystem* System() const;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// A handle to a sequence, with the calls that fill it. Fill it in the call that made it:
/// once it has started, additions are refused with a log line. Children are tweens made in
/// the same call and not yet started; their delay is a lead-in before their insertion time,
/// and their clocks are ignored (the sequence's clock moves them).
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    /// Adds `tween` after everything added so far.
    Sequence& Append(TweenHandle tween);
    /// Adds `tween` at the start time of the last item appended or joined.
    Sequence& Join(TweenHandle tween);
    /// Adds `tween` at `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, TweenHandle tween);
    /// Moves the append point `seconds` later.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` when the sequence reaches the append point.
    Sequence& AppendCallback(TweenCallback callback);
    /// Calls `callback` when the sequence reaches `atSeconds`.
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

private:
    friend class TweenSystem;
    explicit Sequence(TweenHandle h) : TweenHandle(h) {}
};

}  // namespace engine
