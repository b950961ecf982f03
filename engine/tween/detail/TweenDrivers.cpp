/*
 * Moves a vector through offsets from its captured start, and builds the fading zig-zag of offsets
 * for a punch.
 */
#include "engine/tween/detail/TweenDrivers.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

OffsetPathDriver::OffsetPathDriver(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> points)
    : get_(std::move(get)), set_(std::move(set)), points_(std::move(points)) {}

void OffsetPathDriver::Apply(float eased) {
    float s = std::clamp(eased, 0.f, 1.f) * static_cast<float>(points_.size() - 1);
    // With four points, 0.5 gives s = 1.5, half way along segment 1. At 1, s is 3, so the cap at 2
    // keeps i + 1 in range.
    size_t i = std::min(static_cast<size_t>(s), points_.size() - 2);
    set_(base_ + Mix(points_[i], points_[i + 1], s - static_cast<float>(i)));
}

int SwingCount(int vibrato, float duration) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

std::vector<Vec3> PunchPoints(const Vec3& punch, float elasticity, int swings) {
    std::vector<Vec3> points{Vec3(0)};
    for (int i = 0; i < swings; ++i) {
        float fade = 1.f - static_cast<float>(i) / static_cast<float>(swings);
        // Three swings at elasticity 0.5 give 0, p, -p/3, p/3, 0.
        points.push_back(i % 2 == 0 ? punch * fade : -punch * (elasticity * fade));
    }
    points.push_back(Vec3(0));
    return points;
}

}  // namespace engine::detail
