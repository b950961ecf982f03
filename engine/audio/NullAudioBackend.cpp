/*
 * Stands in for a device by pulling the mix itself: Advance turns elapsed time into whole frames,
 * and Render has the mixer fill the block that LastPeak reads. Open must come first, as without a
 * mixer the block stays silent.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/detail/Mixer.h"

namespace engine {

bool NullAudioBackend::Open(detail::Mixer& mixer) {
    mixer_ = &mixer;
    return true;
}

void NullAudioBackend::Advance(float seconds) {
    // At 0.016 s a step is about 705.6 frames: the first mixes 705 and carries 0.6, the next
    // reaches 706.2 and mixes 706. Without the carry, sound would lag behind frame time.
    double frames = carriedFrames_ + static_cast<double>(seconds) * audio_config::kSampleRate;
    double whole = std::floor(frames);
    carriedFrames_ = frames - whole;
    Render(static_cast<int>(whole));
}

const std::vector<float>& NullAudioBackend::Render(int frames) {
    block_.assign(2 * static_cast<size_t>(std::max(frames, 0)), 0.f);
    if (mixer_) mixer_->Render(block_.data(), frames);
    return block_;
}

void NullAudioBackend::Record(const AudioCall& call) {
    if (calls_.size() == static_cast<size_t>(audio_config::kMaxRecordedCalls)) calls_.pop_front();
    calls_.push_back(call);
}

float NullAudioBackend::LastPeak() const {
    float peak = 0;
    for (float s : block_) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace engine
