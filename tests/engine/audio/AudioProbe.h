#pragma once
// Measurements the audio tests take of rendered samples.
#include <cmath>
#include <vector>

#include "engine/audio/AudioConfig.h"

namespace audiotest {

/// Frequency in Hz from upward zero crossings of every `stride`-th sample (2 for one channel
/// of interleaved stereo).
inline float Frequency(const std::vector<float>& samples, size_t stride = 1) {
    int crossings = 0;
    for (size_t i = stride; i < samples.size(); i += stride)
        if (samples[i - stride] < 0 && samples[i] >= 0) ++crossings;
    float seconds = static_cast<float>(samples.size() / stride) / engine::audio_config::kSampleRate;
    return static_cast<float>(crossings) / seconds;
}

inline float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < samples.size() && i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

}  // namespace audiotest
