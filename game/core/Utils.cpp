/*
 * Calculates with numbers, angles, colours and facing, and adds a few helpers that walk the scene
 * tree or ask the platform. No state is kept here, though PercentChanceTo advances the shared
 * random generator. Angle conversion and hue shifting both build on WrapInRange, and the facing
 * helpers treat left as a sign change.
 */
#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Quor {
namespace {
constexpr float kRadToDeg = 57.29578f;
}

// A range of 0 to 360 turns 370 into 10 and -10 into 350. The width is a divisor, so it must not
// be 0.
float Utils::WrapInRange(float value, float start, float end) {
    float width = end - start;
    return value - width * std::floor((value - start) / width);
}

int Utils::WrapIntInRange(int value, int start, int end) {
    int n = end - start + 1;
    if (n <= 0) return value;
    while (value > end) value -= n;
    while (value < start) value += n;
    return value;
}

// Length 5 turns -1 into 4 and 5 into 0, but 11 into 6, which is still outside.
int Utils::ContainIndexInLength(int currentIndex, int length) {
    if (currentIndex < 0) return currentIndex + length;
    if (currentIndex >= length) return currentIndex - length;
    return currentIndex;
}

float Utils::ConvertAngleInRangeToAltRangeWithOffset(float angle, float range1Start, float range2Start, float rangeWidth,
                                                     float offset) {
    return WrapInRange(WrapInRange(angle, range1Start, range1Start + rangeWidth) + offset, range2Start,
                       range2Start + rangeWidth);
}

engine::Vec3 Utils::LimitPointByDistanceFromCenter(engine::Vec3 center, float minDistance, float maxDistance,
                                                   engine::Vec3 point) {
    engine::Vec3 d = point - center;
    float length = glm::length(d);
    // A point on the centre has no direction, so the result is zero even when minDistance is above
    // 0.
    if (length == 0) return engine::Vec3(0);
    return d / length * std::clamp(length, minDistance, maxDistance);
}

float Utils::AngleBetweenTwoPoints(engine::Vec2 origin, engine::Vec2 endPoint) {
    return std::atan2(endPoint.y - origin.y, endPoint.x - origin.x) * kRadToDeg;
}

bool Utils::IsInLayerMask(int layer, uint32_t layermask) {
    // Shifting by a negative count or by 32 and more is undefined, so the layer is folded into 0
    // to 31: 33 becomes 1, -1 becomes 31.
    int bit = ((layer % 32) + 32) % 32;
    return (layermask >> bit) & 1u;
}

float Utils::VectorAngle(engine::Vec2 v) {
    // With x passed first, 0 is up and (1, 0) gives 90; (-1, 0) gives -90, lifted to 270.
    float angle = std::atan2(v.x, v.y) * kRadToDeg;
    return v.x < 0 ? angle + 360 : angle;
}

float Utils::FacingDependentFloat(float f, bool facingRight) { return facingRight ? f : -f; }

engine::Vec2 Utils::FacingDependentVector(engine::Vec2 v, bool facingRight) {
    return facingRight ? v : engine::Vec2(-v.x, v.y);
}

// Facing left mirrors f1 alone and keeps f2 as a fixed bound: -f2 < f1 is the same as -f1 < f2.
bool Utils::FacingDependentLessThen(float f1, float f2, bool facingRight) { return facingRight ? f1 < f2 : -f2 < f1; }

bool Utils::FacingDependentGreaterThen(float f1, float f2, bool facingRight, bool isf2fixed) {
    if (facingRight) return f1 > f2;
    // A fixed f2 mirrors f1 alone, otherwise both are mirrored. For f1 = 1 and f2 = 2 the first
    // test is false (1 < -2), the second true (1 < 2).
    return isf2fixed ? f1 < -f2 : f1 < f2;
}

bool Utils::PercentChanceTo(int percentChance) {
    float r = engine::Random::value();
    // A draw of exactly 0 would pass the test below even at chance 0.
    if (percentChance == 0) return false;
    return r * 100 <= static_cast<float>(percentChance);
}

float Utils::LerpFromInverseLerp(float inverseRangeMin, float inverseRangeMax, float inverseValue, float lerpMin,
                                 float lerpMax) {
    float span = inverseRangeMax - inverseRangeMin;
    // An empty span gives lerpMin instead of dividing by 0; 15 in 10 to 20 gives t = 0.5.
    float t = span == 0 ? 0 : std::clamp((inverseValue - inverseRangeMin) / span, 0.f, 1.f);
    return lerpMin + (lerpMax - lerpMin) * t;
}

void Utils::DestroyAllChildrenOfTransform(engine::Transform& parentTransform) {
    auto children = parentTransform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->object().world().Destroy(&(*it)->object());
}

float Utils::DivideOneEvenly(int index, int count) {
    if (count < 2) {
        engine::LogError("Utils", "Error: Count needs to be more 2 or more.");
        return 0;
    }
    if (index == 0) return 0;
    if (index == count - 1) return 1;
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

engine::Color Utils::ColorShift(engine::Color c, float hShift, float sShift, float vShift) {
    float maxc = std::max({c.r, c.g, c.b}), minc = std::min({c.r, c.g, c.b});
    float v = maxc, delta = maxc - minc;
    float s = maxc == 0 ? 0 : delta / maxc;
    float h = 0;
    if (delta > 0) {
        if (maxc == c.r) h = (c.g - c.b) / delta / 6;
        else if (maxc == c.g) h = ((c.b - c.r) / delta + 2) / 6;
        else h = ((c.r - c.g) / delta + 4) / 6;
        if (h < 0) h += 1;
    }
    h = WrapInRange(h + hShift, 0, 1);
    s = std::clamp(s + sShift, 0.f, 1.f);
    v = std::clamp(v + vShift, 0.f, 1.f);
    float h6 = h * 6;
    // Rounding in the wrap can leave h at 1 and h6 at 6; the remainder folds that to sector 0.
    int sector = static_cast<int>(std::floor(h6)) % 6;
    float f = h6 - std::floor(h6);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void Utils::Rotator(engine::Transform& rotator, float distance, float rotationsPerDistance) {
    if (distance == 0) return;
    // Sets the angle outright instead of adding to it, so distance acts as a running total: 90 at
    // 0.5 gives 180 degrees.
    rotator.SetLocalRotation(engine::QuatFromZDegrees(distance / rotationsPerDistance));
}

engine::Transform* FindDeepChild(engine::Transform& parent, std::string_view name) {
    if (engine::Transform* direct = parent.Find(name)) return direct;
    // A deep match under the first child wins over a shallower one under the second.
    for (engine::Transform* child : parent.children())
        if (engine::Transform* found = FindDeepChild(*child, name)) return found;
    return nullptr;
}

}  // namespace Quor

bool Quor::Utils::IsTablet() {
    if (!engine::World::HasCurrent()) return false;
    const auto* platform = engine::World::Current().GetSystem<engine::Platform>();
    return platform && platform->IsTablet();
}
