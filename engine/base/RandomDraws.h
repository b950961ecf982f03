#pragma once
// A record of the global Random's draws, for tests that pin a seeded sequence (the daily
// levels): each public draw adds its kind and bounds while a recorder is set.
#include <vector>

namespace engine {

struct RandomDraw {
    enum class Kind { Value, FloatRange, IntRange, UInt };
    Kind kind;
    double min, max;  // Value: 0..1; FloatRange: [min, max]; IntRange: [min, max); UInt: 0..2^32-1
    bool operator==(const RandomDraw&) const = default;
};

/// While set, every draw of the global Random is appended to `into`; nullptr stops recording.
/// The vector must outlive the recording.
void RecordRandomDraws(std::vector<RandomDraw>* into);

}  // namespace engine
