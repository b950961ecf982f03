/*
 * Finds the first key at or after t and blends it with the key before, a search that relies on the
 * time order Read checks.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            // Between keys at 0.2 and 0.6, t = 0.3 is a quarter of the way.
            float span = keys[i].time - keys[i - 1].time;
            return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.f);
        }
    return keys.back().color;
}

void Gradient::Read(const Json& j, ReadContext& ctx) {
    ReadValue(j, keys, ctx);
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) {
            PathStep step(ctx, std::to_string(i));
            ctx.Fail("gradient keys must be in time order");
        }
}

}  // namespace engine
