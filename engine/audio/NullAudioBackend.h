#pragma once
// The output for tests and headless runs: no device. It keeps every call the system makes
// (the newest audio_config::kMaxRecordedCalls), and mixes the frame's worth of sound into
// memory each frame, so sounds end on frame time and tests can listen to the last block.
#include <deque>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    bool Open(detail::Mixer& mixer) override;
    /// Mixes `seconds` of sound (carrying the fraction of a frame over) into lastBlock().
    void Advance(float seconds) override;
    void Record(const AudioCall& call) override;

    /// The calls recorded so far, oldest first.
    const std::deque<AudioCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    /// Interleaved stereo samples mixed by the last Advance or Render.
    const std::vector<float>& lastBlock() const { return block_; }
    /// Mixes exactly `frames` stereo frames now, as the device would (tests drive the mix).
    const std::vector<float>& Render(int frames);
    /// The largest absolute sample in lastBlock(): 0 when silent.
    float LastPeak() const;

private:
    detail::Mixer* mixer_ = nullptr;  // owned by the AudioSystem, which outlives this backend
    std::deque<AudioCall> calls_;
    std::vector<float> block_;
    double carriedFrames_ = 0;
};

}  // namespace engine
