#pragma once
// One playing sound, as returned by AudioSystem::Play. A plain id, never reused, so a handle
// kept across frames is safe: once its sound has ended or been stopped every call on it does
// nothing (and IsPlaying reads false).
#include <cstdint>

namespace engine {

class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(uint32_t id) : id_(id) {}
    uint32_t id() const { return id_; }
    /// False for the null handle (an unknown group); true even once the sound has ended.
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const SoundHandle&) const = default;

    // Shorthands for the current World's AudioSystem (nothing happens without one).
    /// True from Play until the sound ends or is stopped; a paused bus keeps it playing.
    bool IsPlaying() const;
    /// The volume given to Play or SetVolume, before the group's volume; 0 once it ended.
    float volume() const;
    void SetVolume(float volume) const;
    void Stop() const;

private:
    uint32_t id_ = 0;
};

}  // namespace engine
