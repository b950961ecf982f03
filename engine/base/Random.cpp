/*
 * Keeps one shared generator state, which the public draws advance through Next after reporting
 * their kind and bounds to the recorder, if set. InitState and SetState choose where the sequence
 * continues. Without either, it starts from seed 0.
 */
#include "engine/base/Random.h"

#include "engine/base/RandomDraws.h"

namespace engine {
namespace {
using State = Random::State;

State& Current() {
    static Random::State state{};
    static bool seeded = false;
    if (!seeded) {
        // Set before InitState, which calls Current again and would otherwise recurse without end.
        seeded = true;
        Random::InitState(0);
    }
    return state;
}

std::vector<RandomDraw>* recorder = nullptr;

void Record(RandomDraw::Kind kind, double min, double max) {
    if (recorder) recorder->push_back({kind, min, max});
}

uint32_t Next() {
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

// Divides the low 23 bits by their maximum, so both 0 and 1 can come up.
float UnitFloat() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }
}  // namespace

void RecordRandomDraws(std::vector<RandomDraw>* into) { recorder = into; }

void Random::InitState(int seed) {
    State s;
    s.s0 = static_cast<uint32_t>(seed);
    // Seed 0 gives s1 = 1, so the state is never all zeros, which xorshift can't leave.
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    Current() = s;
}

uint32_t Random::NextUInt() {
    Record(RandomDraw::Kind::UInt, 0, 4294967295.0);
    return Next();
}

float Random::value() {
    Record(RandomDraw::Kind::Value, 0, 1);
    return UnitFloat();
}

float Random::Range(float min, float max) {
    Record(RandomDraw::Kind::FloatRange, min, max);
    return min + (max - min) * UnitFloat();
}

int Random::Range(int min, int max) {
    Record(RandomDraw::Kind::IntRange, min, max);
    // An empty range is recorded but doesn't advance the generator.
    if (max <= min) return min;
    // Widened so max - min can't overflow. Range(-2, 3) has span 5, so a raw 13 gives -2 + 3 = 1.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Next() % span);
}

Random::State Random::GetState() { return Current(); }
void Random::SetState(const State& state) { Current() = state; }

}  // namespace engine
