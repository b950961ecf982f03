#pragma once
// Where the mixed sound goes. AudioSystem mixes every sound itself (detail/Mixer.h); a
// backend either plays that mix on a device (SdlAudioBackend) or mixes it into memory on
// frame time (NullAudioBackend). Every call that changes what is heard is also passed to
// Record, which the null backend keeps for tests.
#include <cstdint>
#include <string>

#include "engine/audio/SoundHandle.h"
#include "engine/base/EnumNames.h"

namespace engine {

namespace detail {
class Mixer;
}

/// One AudioSystem call as it reached the output.
struct AudioCall {
    enum class Kind {
        Play,
        SetVolume,
        Stop,
        PauseBus,
        UnpauseBus,
        SetBusPitch,
        SetMasterVolume,
        SetPlaylistMasterVolume,
        MuteAll,
        UnmuteAll,
        StartPlaylist,
        StopPlaylist,
    };
    Kind kind = Kind::Play;
    std::string name = {};   // the group (Play), the bus (bus calls) or the playlist (StartPlaylist)
    std::string bus = {};    // Play: the group's bus, "" for none
    SoundHandle sound = {};  // Play, SetVolume, Stop
    int variation = 0;       // Play: the index of the variation picked
    float volume = 0;        // Play, SetVolume: the gain sent (call volume × group volume); volume calls: the volume
    float pitch = 0;         // Play: call pitch × the group's random pitch; SetBusPitch: the bus pitch
};

template <>
struct EnumNames<AudioCall::Kind> {
    using K = AudioCall::Kind;
    static constexpr EnumName<K> names[] = {
        {K::Play, "Play"},
        {K::SetVolume, "SetVolume"},
        {K::Stop, "Stop"},
        {K::PauseBus, "PauseBus"},
        {K::UnpauseBus, "UnpauseBus"},
        {K::SetBusPitch, "SetBusPitch"},
        {K::SetMasterVolume, "SetMasterVolume"},
        {K::SetPlaylistMasterVolume, "SetPlaylistMasterVolume"},
        {K::MuteAll, "MuteAll"},
        {K::UnmuteAll, "UnmuteAll"},
        {K::StartPlaylist, "StartPlaylist"},
        {K::StopPlaylist, "StopPlaylist"},
    };
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts output from `mixer`, which outlives the backend. False (logged) when no device
    /// could be opened; the system then falls back to a null backend.
    virtual bool Open(detail::Mixer& mixer) = 0;
    /// Once a frame, with the frame's unscaled seconds. A backend without a device mixes
    /// that much itself, so sounds still end on time.
    virtual void Advance(float seconds) = 0;
    /// Every call that changes what is heard, in the order the system made them.
    virtual void Record(const AudioCall& call) = 0;
};

}  // namespace engine
