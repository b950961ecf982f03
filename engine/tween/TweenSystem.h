#pragma once
// Tweens, delayed calls and sequences, advanced once a frame in the World's tween phase on the
// scaled or the unscaled clock. Game code reaches the current World's system through Tweens():
//   fade = Tweens().To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f,
//                             {.duration = 0.5f, .owner = object(), .onComplete = [this] { Hide(); }});
//   Tweens().DelayedCall(1.f, [this] { LoadGame(); });
//
// Timing contract:
//  - nothing runs inside the call that makes a tween: its first tick is the next tween phase
//    (a zero delay fires there, never re-entering the caller);
//  - a tween made during a tween phase (inside a callback) first moves in the next one;
//  - within one phase tweens advance in creation order, so calls due together fire in the
//    order they were made;
//  - from-values are read when the delay is over, just before onStart;
//  - a tween whose owner is destroyed ends silently (no callbacks) at its next tick or query.
//
// Other modules build their shortcuts on To/FromTo: a UI image fade is a Color or float tween
// with the image's getter and setter, `.target = TweenTarget::Of(image)` and `.owner =
// &image->object()`; a kinematic body's move is a Vec3 tween whose setter calls MovePosition.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class TweenDriver;
}

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                    std::is_same_v<T, Color> || std::is_same_v<T, Quat>;

/// Getter and setter parameters; `T` is deduced from the end value, never from the lambdas.
template <class T> using TweenGetter = std::type_identity_t<std::function<T()>>;
template <class T> using TweenSetter = std::type_identity_t<std::function<void(const T&)>>;

/// A call after a wait. With `loops` above 1 (or -1, forever) the call repeats every wait.
struct DelayedCallDef {
    int loops = 1;
    TweenClock clock = TweenClock::Default;
    int id = 0;
    Handle<Object> owner{};
    TweenTarget target{};
};

class TweenSystem : public System {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// Reserves room for the given numbers of tweens and sequences (never a limit) and sets the
    /// clock of tweens that ask for TweenClock::Default. Affects tweens made afterwards.
    void Configure(const TweenSetup& setup);

    // --- Values -------------------------------------------------------------------------------
    /// Moves a value from what `get` reads at the start to `to`. Quat values turn the short way.
    /// An invalid def (negative duration or delay, loops 0, endless loops of no length) or a
    /// missing setter logs and returns an inactive handle.
    template <Tweenable T>
    TweenHandle To(TweenGetter<T> get, TweenSetter<T> set, T to, TweenDef def = {});
    /// Moves a value from `from` to `to` without reading it.
    template <Tweenable T>
    TweenHandle FromTo(TweenSetter<T> set, T from, T to, TweenDef def = {});
    /// Shakes a value around what `get` reads at the start, over def.duration seconds.
    TweenHandle Shake(TweenGetter<Vec3> get, TweenSetter<Vec3> set, const ShakeDef& shake, TweenDef def);
    /// Punches a value away from what `get` reads at the start, over def.duration seconds.
    TweenHandle Punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, const PunchDef& punch, TweenDef def);

    // --- Transforms (owner and target default to the object; a null object logs) ------------
    /// World position.
    TweenHandle Move(Object* object, const Vec3& to, TweenDef def);
    TweenHandle MoveLocal(Object* object, const Vec3& to, TweenDef def);
    /// Local scale, all three axes to `to`.
    TweenHandle Scale(Object* object, float to, TweenDef def);
    /// Local scale of one axis; the other axes are left as they are at every step.
    TweenHandle ScaleX(Object* object, float to, TweenDef def);
    TweenHandle ScaleY(Object* object, float to, TweenDef def);
    /// World rotation, the short way round.
    TweenHandle Rotate(Object* object, const Quat& to, TweenDef def);
    /// Shakes and punches work on the local pose: position in metres, rotation in Euler
    /// degrees, scale in scale units.
    TweenHandle ShakePosition(Object* object, const ShakeDef& shake, TweenDef def);
    TweenHandle ShakeRotation(Object* object, const ShakeDef& shake, TweenDef def);
    TweenHandle ShakeScale(Object* object, const ShakeDef& shake, TweenDef def);
    TweenHandle PunchPosition(Object* object, const PunchDef& punch, TweenDef def);
    TweenHandle PunchRotation(Object* object, const PunchDef& punch, TweenDef def);
    TweenHandle PunchScale(Object* object, const PunchDef& punch, TweenDef def);

    // --- Calls and sequences -----------------------------------------------------------------
    /// Calls `call` after `seconds` (0: at the next tween phase). A negative time logs and
    /// returns an inactive handle. Complete() on the handle calls it now.
    TweenHandle DelayedCall(float seconds, TweenCallback call, DelayedCallDef def = {});
    /// An empty sequence to fill in this call (see Sequence). `def.duration`, ease and curve
    /// are not used: the children's own eases shape it.
    Sequence CreateSequence(TweenDef def = {});

    // --- Control -----------------------------------------------------------------------------
    /// Kills every active tween with this id (not 0); returns how many.
    int KillById(int id, bool complete = false);
    /// Kills every active tween with this target (not empty); returns how many.
    int KillTarget(TweenTarget target, bool complete = false);
    /// Tweens, delayed calls and sequences alive now.
    int ActiveCount() const;

    /// The World's tween phase: advances every tween made before it began, in creation order.
    void TweenUpdate(float dt, float unscaledDt) override;

private:
    friend class TweenHandle;
    friend class Sequence;
    struct Record;
    struct Item;

    enum class Place { Append, Join, At };
    enum class LocalPart { Position, Rotation, Scale };
    TweenHandle Create(std::unique_ptr<detail::TweenDriver> driver, TweenDef def, const char* what, bool isSequence = false);
    TweenHandle OffsetPath(Object* object, LocalPart part, std::vector<Vec3> points, TweenDef def, const char* what);
    TweenHandle ForObject(Object* object, std::unique_ptr<detail::TweenDriver> driver, TweenDef def, const char* what);
    Record* Find(TweenHandle handle);
    bool OwnerGone(const Record& r) const;
    void Advance(Record& r, float dt);
    void Begin(Record& r);
    void ApplyAt(Record& r, int loop, float t);
    void SeekItems(Record& seq, float position, bool forward);
    void SeekChild(Record& child, float local, bool forward);
    void Finish(Record& r);
    void KillRecord(Record& r, bool complete);
    void Discard(Record& r);
    void Compact();
    int KillWhere(const std::function<bool(const Record&)>& match, bool complete);
    void AddItem(Sequence seq, Place place, float at, TweenHandle child, TweenCallback callback);
    void SetPaused(TweenHandle handle, bool paused);
    std::vector<Vec3> ShakePoints(const ShakeDef& shake, float duration);

    std::vector<std::unique_ptr<Record>> records_;  // stable addresses: callbacks may add more
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;    // creation order
    std::vector<uint32_t> incoming_;  // made since the last tween phase began
    TweenClock defaultClock_ = TweenClock::Unscaled;
    Random::State shakeRandom_;
};

/// The current World's tween system. Add it when the World is made (world.AddSystem<TweenSystem>());
/// a World without one gets it here, which is for tests and tools only: adding a system inside
/// a frame phase would change the World's system list while it is walked.
TweenSystem& Tweens();

}  // namespace engine
