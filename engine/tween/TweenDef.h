#pragma once
// What every tween is made from. Fill a TweenDef with designated initialisers, in the order
// the fields are declared (C++20 requires it), leaving out what keeps its default:
//   Tweens().To<float>(get, set, 1.f, {.duration = 0.3f, .ease = Ease::OutBack, .onComplete = done});
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Ease.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/tween/TweenConfig.h"

namespace engine {

class Object;

using TweenCallback = std::function<void()>;

/// Restart jumps back to the start at each new loop; Yoyo runs every other loop backwards.
enum class LoopType { Restart, Yoyo };

/// Which clock moves a tween. Default means the system's default, which is Unscaled until
/// TweenSystem::Configure says otherwise (the game wants its UI to move while paused).
enum class TweenClock { Default, Unscaled, Scaled };

/// The identity used by KillTarget: an engine object or component, or any other address.
/// A tween remembers the key only; nothing is read through it.
class TweenTarget {
public:
    TweenTarget() = default;
    static TweenTarget Of(const Trackable* t) {
        return t ? TweenTarget(Kind::Tracked, (uint64_t(t->handleIndex()) << 32) | t->handleGeneration()) : TweenTarget();
    }
    static TweenTarget Of(const void* address) {
        return address ? TweenTarget(Kind::Address, reinterpret_cast<uintptr_t>(address)) : TweenTarget();
    }
    bool empty() const { return kind_ == Kind::None; }
    bool operator==(const TweenTarget&) const = default;

private:
    enum class Kind : uint8_t { None, Tracked, Address };
    TweenTarget(Kind kind, uint64_t key) : kind_(kind), key_(key) {}
    Kind kind_ = Kind::None;
    uint64_t key_ = 0;
};

struct TweenDef {
    float duration = 0;                      // seconds of one loop; sequences take their children's
    float delay = 0;                         // seconds before the start; paused with the tween
    Ease ease = Ease::Unset;                 // Unset eases as OutQuad, the usual tween default
    std::optional<AnimationCurve> curve{};   // replaces `ease`: sampled over 0..its last key time
    int loops = 1;                           // -1 loops forever
    LoopType loopType = LoopType::Restart;
    TweenClock clock = TweenClock::Default;
    int id = 0;                              // for KillById; 0 is no id
    Handle<Object> owner{};                  // the tween dies silently with this object
    TweenTarget target{};                    // for KillTarget
    TweenCallback onStart{};                 // once, when the delay is over, after from-values are read
    TweenCallback onUpdate{};                // after every change of value
    TweenCallback onComplete{};              // once, at the natural end or Kill(true)
    TweenCallback onKill{};                  // once, whenever it ends (after onComplete), unless its owner died
};

/// A shake: the value swings around where it was when the shake started and comes back to it.
/// x and y swing along a direction that turns by 180° ± `randomness` at each swing; z swings to
/// alternate sides, each swing shortened by up to `randomness`/180. The def's ease shapes time.
struct ShakeDef {
    Vec3 strength{1, 1, 1};  // largest offset per axis (metres, degrees or scale units)
    int vibrato = 10;        // swings per second
    float randomness = 90;   // degrees, 0..180
    bool fadeOut = true;     // swings shrink to nothing by the end
    std::optional<float> initialAngleDegrees{};  // direction of the first x/y swing; random when unset
};

/// A punch: the value jumps towards `punch` and springs back, each return swing `elasticity`
/// times as far past the start as the swing before it went out, fading to rest at the end.
struct PunchDef {
    Vec3 punch{0, 0, 0};
    int vibrato = 10;        // swings per second
    float elasticity = 1;    // 0: no swing past the start; 1: as far back as out
};

/// System-wide settings. The capacities are room kept ready, never a limit.
struct TweenSetup {
    int tweenCapacity = kDefaultTweenCapacity;
    int sequenceCapacity = kDefaultSequenceCapacity;
    TweenClock defaultClock = TweenClock::Unscaled;
};

}  // namespace engine
