#pragma once
// Our own software mixer. SDL_mixer has no pitch control, so every sound is mixed here and
// handed to the device as one stream (SdlAudioBackend hooks it in as SDL_mixer's music
// callback); SDL_mixer's channels stay unused. Pitch is linear-interpolation resampling,
// which is plenty for synthesised sounds and cheap enough to run per voice.
//
// Threads: the game thread queues changes (Start, SetGain, ...), each under a lock held only
// for one push; Render, on the audio thread, takes the whole queue under the same lock, then
// mixes without it. Finished voices go back the same way (TakeFinished). So the game thread
// never waits for a mix, and the audio thread never sees game state.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/SoundRecipe.h"

namespace engine::detail {

/// Which master gain scales a voice: sound groups or playlists.
enum class MixChannel { Sound, Music };

struct VoiceStart {
    uint32_t id = 0;
    std::vector<std::shared_ptr<const Samples>> clips;  // played in order
    float gain = 1;
    float pitch = 1;
    int bus = 0;  // 0: no bus
    MixChannel channel = MixChannel::Sound;
    bool loop = false;  // start the clips over after the last
};

class Mixer {
public:
    Mixer();

    // --- Game thread: each call takes effect at the start of the next Render ------------------
    void Start(VoiceStart voice);
    void SetGain(uint32_t voice, float gain);
    /// Fades the voice out over one block, then reports it finished.
    void Stop(uint32_t voice);
    /// A paused bus holds its voices in place (fading out over one block); pitch multiplies
    /// the voices' own pitch. `bus` in [1, kMaxBuses).
    void SetBus(int bus, bool paused, float pitch);
    void SetChannelGain(MixChannel channel, float gain);
    /// Appends the voices that ended (or were stopped) since the last call.
    void TakeFinished(std::vector<uint32_t>& out);

    // --- Audio thread -----------------------------------------------------------------------
    /// Writes `frames` interleaved stereo frames into `out`, clamped to [-1, 1].
    void Render(float* out, int frames);

private:
    struct Voice {
        VoiceStart start;
        size_t clip = 0;
        double position = 0;    // in samples of the current clip
        float appliedGain = 0;  // gain reached at the end of the last block
        bool stopping = false;
    };
    struct Bus {
        bool paused = false;
        float pitch = 1;
    };
    struct GainChange {
        uint32_t voice;
        float gain;
    };
    struct StopVoice {
        uint32_t voice;
    };
    struct BusChange {
        int bus;
        Bus state;
    };
    struct ChannelChange {
        MixChannel channel;
        float gain;
    };
    using Command = std::variant<VoiceStart, GainChange, StopVoice, BusChange, ChannelChange>;

    void Post(Command command);
    void Apply(Command& command);
    Voice* FindVoice(uint32_t id);
    /// Mixes one voice into `out`; false once it has ended.
    bool MixVoice(Voice& voice, float* out, int frames);
    float SampleAt(const Voice& voice) const;
    /// Moves the read position into its clip; false when it ran past the last clip.
    static bool WrapPosition(Voice& voice);

    std::mutex mutex_;
    std::vector<Command> queue_;      // guarded by mutex_
    std::vector<uint32_t> finished_;  // guarded by mutex_
    // Audio thread only:
    std::vector<Command> applying_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> ended_;
    std::array<Bus, audio_config::kMaxBuses> buses_{};
    std::array<float, 2> channelGains_{1, 1};
};

}  // namespace engine::detail
