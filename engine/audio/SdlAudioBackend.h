#pragma once
// Plays the mix on the sound card through SDL2_mixer: the mixer's stream is hooked in as
// SDL_mixer's music callback (SDL_mixer cannot change pitch, so it does no mixing of its
// own). The device is opened as 44.1 kHz float stereo and SDL converts to whatever the
// hardware wants. With SDL_AUDIODRIVER=dummy it runs without a sound card.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    /// Unhooks the mixer and closes the device.
    ~SdlAudioBackend() override;
    /// Starts SDL audio and opens the default device; false (logged with SDL's reason) when
    /// either fails, leaving SDL audio as it was.
    bool Open(detail::Mixer& mixer) override;
    /// The device pulls on its own thread; nothing to do per frame.
    void Advance(float) override {}
    /// The device needs no record of calls.
    void Record(const AudioCall&) override {}
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace engine
