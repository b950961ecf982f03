#pragma once
// The game's one random generator: xorshift128 with a fixed seeding rule, so every machine
// gives the same sequence for a seed (daily levels must match across devices).
#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
    };
    /// Reseeds the generator; every later draw continues from this seed's sequence.
    static void InitState(int seed);
    /// A float in [0, 1], both ends included.
    static float value();
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max): the upper bound is excluded; returns min when max <= min.
    static int Range(int min, int max);
    /// The raw next 32 bits.
    static uint32_t NextUInt();
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace engine
