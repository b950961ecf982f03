#pragma once
// Small stateless helpers the whole game shares: range wrapping, facing mirrors, angles,
// chance rolls, child destruction and deep search, enum parsing, colour shifts, shuffles.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace engine {
class Transform;
}

namespace Quor {

class Utils {
public:
    /// value - (end - start) * floor((value - start) / (end - start)): lies in [start, end).
    static float WrapInRange(float value, float start, float end);
    /// Moves value by whole steps of (end - start + 1) into [start, end]; an empty or
    /// inverted range (end < start) returns value unchanged rather than looping forever.
    static int WrapIntInRange(int value, int start, int end);
    /// One step only: index + length below 0, index - length at or past length.
    static int ContainIndexInLength(int currentIndex, int length);
    static float ConvertAngleInRangeToAltRangeWithOffset(float angle, float range1Start, float range2Start,
                                                         float rangeWidth, float offset);
    /// An offset from `center` (not added back) of clamped length towards `point`.
    static engine::Vec3 LimitPointByDistanceFromCenter(engine::Vec3 center, float minDistance, float maxDistance,
                                                       engine::Vec3 point);
    /// Degrees of atan2(dy, dx).
    static float AngleBetweenTwoPoints(engine::Vec2 origin, engine::Vec2 endPoint);
    static bool IsInLayerMask(int layer, uint32_t layermask);
    /// Clockwise degrees from straight up, in [0, 360).
    static float VectorAngle(engine::Vec2 vector);
    static float FacingDependentFloat(float f, bool facingRight);
    static engine::Vec2 FacingDependentVector(engine::Vec2 v, bool facingRight);
    static bool FacingDependentLessThen(float f1, float f2, bool facingRight);
    static bool FacingDependentGreaterThen(float f1, float f2, bool facingRight, bool isf2fixed);
    /// Always draws one random number first, so the sequence does not depend on the chance.
    static bool PercentChanceTo(int percentChance);
    static float LerpFromInverseLerp(float inverseRangeMin, float inverseRangeMax, float inverseValue, float lerpMin,
                                     float lerpMax);
    /// A tablet layout is wanted: the platform setting says tablet (it stands in for the
    /// screen-diagonal test of at least 6.5 inches, which needs a device's DPI).
    static bool IsTablet();
    /// Destroys every child's object, last child first (deferred to the end of the frame).
    static void DestroyAllChildrenOfTransform(engine::Transform& parentTransform);
    /// 0 for the first index, 1 for the last, index / (count - 1) between; fewer than two
    /// items logs and gives 0.
    static float DivideOneEvenly(int index, int count);
    /// Hue wrapped, saturation and value clamped; alpha comes back 1.
    static engine::Color ColorShift(engine::Color color, float hShift, float sShift, float vShift);
    static constexpr bool IsEditorCreateMode = false;
    /// Turns the transform about z by distance / rotationsPerDistance degrees; 0 leaves it.
    static void Rotator(engine::Transform& rotator, float distance, float rotationsPerDistance);

    /// The member of E with exactly this name. Unlike a throwing parse, a bad name gives
    /// nothing and the caller decides the default.
    template <engine::NamedEnum E>
    static std::optional<E> EnumFromString(std::string_view enumName) {
        return engine::EnumFromString<E>(enumName);
    }
    /// In place: for each i, swap with a j drawn in [i, count) from the global generator.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) std::swap(list[i], list[engine::Random::Range(i, count)]);
    }
};

/// The first descendant named `name`: a direct child (or relative path) first, then each
/// child's subtree in order, depth first. nullptr when none has it.
engine::Transform* FindDeepChild(engine::Transform& parent, std::string_view name);

}  // namespace Quor
