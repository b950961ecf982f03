#pragma once
// Authored curves: keyframes with in and out tangents, evaluated as cubic Hermite segments and
// clamped to the first and last key outside their range.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Value at `time`; an empty curve gives 0, one key gives its value.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Time of the last key (0 for an empty curve).
    float Duration() const;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
