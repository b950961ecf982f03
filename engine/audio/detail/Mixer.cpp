/*
 * Mixes voices into interleaved stereo, driven by commands queued from another thread. Render
 * swaps the queue out under the lock, applies the commands in posting order, adds each voice into
 * the cleared buffer and clamps the sum. A voice plays its clips in turn at a fractional position,
 * and its gain ramps across each block towards a target set by its own gain, channel, bus and stop
 * flag. Ids of ended voices are collected during the mix and published under the lock for
 * TakeFinished.
 */
#include "engine/audio/detail/Mixer.h"

#include <algorithm>

namespace engine::detail {

bool Mixer::WrapPosition(Voice& voice) {
    const auto& clips = voice.start.clips;
    // Loops because a high pitch can step over a whole short clip. The remainder carries over, so
    // 100.5 in a 100-sample clip becomes 0.5 in the next. Clips must not be empty: a looping voice
    // with only empty clips would never leave this loop.
    while (voice.position >= static_cast<double>(clips[voice.clip]->size())) {
        voice.position -= static_cast<double>(clips[voice.clip]->size());
        if (++voice.clip == clips.size()) {
            // The clip index is now past the end, so the voice must not be sampled again; Render
            // drops it.
            if (!voice.start.loop) return false;
            voice.clip = 0;
        }
    }
    return true;
}

Mixer::Mixer() {
    // Room for every voice the game may hold plus those fading out, so mixing never allocates.
    voices_.reserve(2 * audio_config::kMaxVoices + 2);
    ended_.reserve(voices_.capacity());
}

void Mixer::Post(Command command) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(command));
}

void Mixer::Start(VoiceStart voice) { Post(std::move(voice)); }
void Mixer::SetGain(uint32_t voice, float gain) { Post(GainChange{voice, gain}); }
void Mixer::Stop(uint32_t voice) { Post(StopVoice{voice}); }
void Mixer::SetBus(int bus, bool paused, float pitch) { Post(BusChange{bus, {paused, pitch}}); }
void Mixer::SetChannelGain(MixChannel channel, float gain) { Post(ChannelChange{channel, gain}); }

void Mixer::TakeFinished(std::vector<uint32_t>& out) {
    std::lock_guard lock(mutex_);
    out.insert(out.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

Mixer::Voice* Mixer::FindVoice(uint32_t id) {
    for (auto& v : voices_)
        if (v.start.id == id) return &v;
    return nullptr;
}

void Mixer::Apply(Command& command) {
    if (auto* start = std::get_if<VoiceStart>(&command)) {
        Voice voice{std::move(*start)};
        // Full gain at once: a recipe's own attack shapes the onset, a ramp would blunt hits.
        bool held = buses_[voice.start.bus].paused;
        // On a paused bus the voice starts silent and MixVoice holds it at its first sample until
        // the bus resumes.
        voice.appliedGain = held ? 0 : voice.start.gain * channelGains_[static_cast<size_t>(voice.start.channel)];
        voices_.push_back(std::move(voice));
    } else if (auto* gain = std::get_if<GainChange>(&command)) {
        // A voice may already have ended when the command arrives, and the change is then dropped.
        if (Voice* v = FindVoice(gain->voice)) v->start.gain = gain->gain;
    } else if (auto* stop = std::get_if<StopVoice>(&command)) {
        if (Voice* v = FindVoice(stop->voice)) v->stopping = true;
    } else if (auto* bus = std::get_if<BusChange>(&command)) {
        buses_[static_cast<size_t>(bus->bus)] = bus->state;
    } else if (auto* channel = std::get_if<ChannelChange>(&command)) {
        channelGains_[static_cast<size_t>(channel->channel)] = channel->gain;
    }
}

// Blends two neighbouring samples: position 10.25 gives 0.75 of sample 10 and 0.25 of sample 11.
// At a clip's end the neighbour is the next clip's first sample, or the first clip's when looping,
// so joins stay smooth; otherwise it is 0.
float Mixer::SampleAt(const Voice& voice) const {
    const auto& clips = voice.start.clips;
    const Samples& clip = *clips[voice.clip];
    size_t i = static_cast<size_t>(voice.position);
    float fraction = static_cast<float>(voice.position - static_cast<double>(i));
    float next = 0;
    if (i + 1 < clip.size())
        next = clip[i + 1];
    else if (voice.clip + 1 < clips.size())
        next = clips[voice.clip + 1]->front();
    else if (voice.start.loop)
        next = clips.front()->front();
    return clip[i] + (next - clip[i]) * fraction;
}

bool Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const Bus& bus = buses_[static_cast<size_t>(voice.start.bus)];
    // Must come before the pause check, or a voice stopped while held on a paused bus would never
    // finish.
    if (voice.stopping && voice.appliedGain == 0) return false;
    if (bus.paused && voice.appliedGain == 0) return true;  // held where it was paused
    float target =
        voice.stopping || bus.paused ? 0 : voice.start.gain * channelGains_[static_cast<size_t>(voice.start.channel)];
    // Gain changes ramp across the block so volume, mute, pause and stop never click.
    float gain = voice.appliedGain;
    // Over four frames from 1 to 0, the gains are 0.75, 0.5, 0.25 and 0.
    const float delta = (target - gain) / static_cast<float>(frames);
    const double step = static_cast<double>(voice.start.pitch) * bus.pitch;
    for (int i = 0; i < frames; ++i) {
        gain += delta;
        float s = SampleAt(voice) * gain;
        out[2 * i] += s;
        out[2 * i + 1] += s;
        voice.position += step;
        if (!WrapPosition(voice)) return false;
    }
    // Stores the exact target rather than the summed `gain`, whose rounding could miss the 0
    // tested for above.
    voice.appliedGain = target;
    return !voice.stopping;
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    {
        std::lock_guard lock(mutex_);
        // `applying_` was cleared after the last block, so the swap leaves the queue empty and
        // reuses both buffers.
        applying_.swap(queue_);
    }
    for (auto& command : applying_) Apply(command);
    applying_.clear();

    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.f);
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!MixVoice(voices_[i], out, frames)) {
            ended_.push_back(voices_[i].start.id);
            continue;
        }
        // Closes gaps in place and keeps the voices' order; the test avoids moving a voice onto
        // itself.
        if (kept != i) voices_[kept] = std::move(voices_[i]);
        ++kept;
    }
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(kept), voices_.end());
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);

    if (ended_.empty()) return;
    std::lock_guard lock(mutex_);
    finished_.insert(finished_.end(), ended_.begin(), ended_.end());
    ended_.clear();
}

}  // namespace engine::detail
