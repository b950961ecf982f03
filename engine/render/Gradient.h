#pragma once
// Colour keys over 0..1 (alpha included), blended linearly; authored as
// [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": [1, 1, 1, 0]}].
#include <vector>

#include "engine/base/Json.h"

namespace engine {

struct GradientKey {
    float time = 0;
    Color color;
    static void Fields(FieldList<GradientKey>& f) { f("time", &GradientKey::time)("color", &GradientKey::color); }
};

struct Gradient {
    std::vector<GradientKey> keys;  // in time order
    /// The colour at t (clamped to the first and last key); white when there are no keys.
    Color Evaluate(float t) const;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return WriteValue(keys); }
};

}  // namespace engine
