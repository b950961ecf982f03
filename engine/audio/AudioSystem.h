#pragma once
// The game's sound: sound groups played by name, buses that pause and re-pitch the sounds on
// them, looping playlists, master volumes and a mute layered over them. One per World:
//     auto& audio = world.AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
//     audio.LoadContent();
// and found again with world.GetSystem<AudioSystem>(). Everything here runs on the main
// thread; the mixing runs on the device's thread (see detail/Mixer.h).
//
// Gains: a sound plays at call volume × group volume × master volume; a playlist at its own
// volume × playlist master volume. Master and playlist master are independent, so turning
// the sound setting off leaves the music. Mute silences both without touching either volume.
//
// Frame: audio has no phase of its own; it rides on phase 5 (TweenUpdate, the timed things):
// the backend advances by the frame's unscaled time (a device ignores this) and sounds that
// ended are dropped, so IsPlaying reads false from there on. Slow motion is the bus pitch's
// job, not the time scale's.
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundHandle.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/World.h"

namespace engine {

class AudioSystem : public System {
public:
    /// Mixes into `backend` (a NullAudioBackend when null). A backend that cannot open is
    /// replaced by a NullAudioBackend, with a log line, so the game runs silent.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // --- Content ---------------------------------------------------------------------------
    /// Loads buses, groups and playlists from audio/ in the content root, stopping whatever
    /// plays. Returns the faults (each names its file and key; each is also logged); faulty
    /// files are skipped and the rest stay usable.
    std::vector<std::string> LoadContent();
    const SoundLibrary& library() const { return library_; }

    // --- Sounds ----------------------------------------------------------------------------
    /// Plays a random variation of the group at `volume` (>= 0, times the group's volume) and
    /// `pitch` (in (0, 4], times a random pitch in the group's range). When kMaxVoices sounds
    /// already play, the oldest stops. A null handle, with one log line per name, for an
    /// unknown group; a null handle, logged, for a bad volume or pitch.
    SoundHandle Play(std::string_view group, float volume = 1, float pitch = 1);
    /// True from Play until the sound ends or is stopped (a paused bus keeps it playing).
    bool IsPlaying(SoundHandle sound) const;
    /// The sound's call volume; 0 once it ended.
    float GetVolume(SoundHandle sound) const;
    /// Changes a playing sound's call volume (>= 0); nothing for an ended sound.
    void SetVolume(SoundHandle sound, float volume);
    /// Fades the sound out over one mix block (no click); IsPlaying is false at once.
    void Stop(SoundHandle sound);

    // --- Buses -----------------------------------------------------------------------------
    /// A paused bus holds its sounds where they are (silent, still playing) until unpaused;
    /// sounds started on it meanwhile wait too. Other buses are unaffected. An unknown bus
    /// logs once and changes nothing.
    void PauseBus(std::string_view bus);
    void UnpauseBus(std::string_view bus);
    bool IsBusPaused(std::string_view bus) const;
    /// Multiplies the pitch (and so the speed) of every sound on the bus, playing or to come,
    /// in [0, 4]; 1 is normal. Takes effect within one mix block.
    void SetBusPitch(std::string_view bus, float pitch);
    /// The bus pitch; 1 for an unknown bus.
    float GetBusPitch(std::string_view bus) const;

    // --- Playlists -------------------------------------------------------------------------
    /// Starts the playlist from its first track (restarting it when it is current), replacing
    /// any other. False, logged, for an unknown name.
    bool StartPlaylist(std::string_view name);
    /// Fades the playlist out; afterwards no playlist is current.
    void StopPlaylist();
    /// The name of the playlist started last, "" when none plays.
    const std::string& currentPlaylist() const { return playlist_; }
    bool IsPlaylistPlaying() const { return musicVoice_ != 0; }

    // --- Volumes ---------------------------------------------------------------------------
    /// Volumes in [0, 1]; another value is logged and ignored.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void SetPlaylistMasterVolume(float volume);
    float playlistMasterVolume() const { return playlistMasterVolume_; }
    /// Silences everything over the volumes (which stay as they are); UnmuteAll restores
    /// them exactly. Muted sounds still advance and end on time.
    void MuteAll();
    void UnmuteAll();
    bool isMuted() const { return muted_; }

    /// The output; tests reach the NullAudioBackend's record through it.
    AudioBackend& backend() { return *backend_; }

    void TweenUpdate(float dt, float unscaledDt) override;

private:
    struct Voice {
        SoundHandle sound;
        float volume;  // the call volume
        float groupVolume;
    };
    struct BusState {
        bool paused = false;
        float pitch = 1;
    };

    std::optional<size_t> VoiceIndex(SoundHandle sound) const;
    /// The bus's mixer index, or 0 after logging an unknown name once.
    int FindBus(std::string_view bus) const;
    void SendBus(int index, AudioCall::Kind kind, std::string_view bus);
    void SendChannelGains();
    void SetVolumeLevel(float& level, float volume, AudioCall::Kind kind, const char* what);
    void SetMuted(bool muted);
    void StopAll();
    /// Logs `message` the first time `key` comes up, so a missing name does not flood the log.
    void LogOnce(const std::string& key, const std::string& message) const;
    float RandomUnit();

    std::unique_ptr<detail::Mixer> mixer_;  // declared before backend_: the device stops first
    std::unique_ptr<AudioBackend> backend_;
    SoundLibrary library_;
    std::vector<Voice> voices_;    // oldest first
    std::vector<BusState> buses_;  // by mixer index; 0 is "no bus"
    std::vector<uint32_t> finished_;
    uint32_t nextSoundId_ = 1;
    uint32_t musicVoice_ = 0;
    std::string playlist_;
    float masterVolume_ = 1;
    float playlistMasterVolume_ = 1;
    bool muted_ = false;
    // Its own generator, so picking variations never shifts the game's Random sequence.
    std::minstd_rand random_{0x5EED};
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
