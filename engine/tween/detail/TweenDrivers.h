#pragma once
// What a tween moves: each driver reads its from-value when the tween starts and writes the
// value for an eased progress. Internal to engine/tween.
#include <functional>
#include <vector>

#include "engine/base/Math.h"

namespace engine::detail {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// The tween starts, after its delay: read what it moves from.
    virtual void Capture() {}
    /// Writes the value at eased progress `eased` (0 start, 1 end; overshoots on purpose).
    virtual void Apply(float eased) = 0;
};

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color Mix(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
inline Quat Mix(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

template <class T>
class ValueDriver : public TweenDriver {
public:
    /// Without a getter the from-value is `from` as given.
    ValueDriver(std::function<T()> get, std::function<void(const T&)> set, T from, T to)
        : get_(std::move(get)), set_(std::move(set)), from_(from), to_(to) {}
    void Capture() override {
        if (get_) from_ = get_();
    }
    void Apply(float eased) override { set_(Mix(from_, to_, eased)); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_, to_;
};

/// Offsets from the value read at the start, through evenly spaced points (shakes, punches).
class OffsetPathDriver : public TweenDriver {
public:
    /// `points` start and end at zero offset and hold at least two entries.
    OffsetPathDriver(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> points);
    void Capture() override { base_ = get_(); }
    void Apply(float eased) override;

private:
    std::function<Vec3()> get_;
    std::function<void(const Vec3&)> set_;
    std::vector<Vec3> points_;
    Vec3 base_{0};
};

/// Swing count for `vibrato` swings a second over `duration` seconds, at least one.
int SwingCount(int vibrato, float duration);
/// The points of a punch: out to `punch`, back past zero by `elasticity`, fading to zero.
std::vector<Vec3> PunchPoints(const Vec3& punch, float elasticity, int swings);

}  // namespace engine::detail
