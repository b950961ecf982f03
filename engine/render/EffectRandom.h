#pragma once
// A small seedable generator (xorshift32) for visual effects (particles, camera shakes), so
// effects never draw from the game's Random and change what the game decides.
#include <cstdint>

namespace engine {

struct EffectRandom {
    uint32_t state = 2463534242u;  // never 0
    /// A float in [0, 1).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float min, float max) { return min + (max - min) * Next(); }
};

}  // namespace engine
