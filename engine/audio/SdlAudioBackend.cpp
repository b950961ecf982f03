#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kStereo = 2;

/// Runs on SDL's audio thread: SDL_mixer has cleared `stream` to silence.
void SDLCALL MixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<detail::Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream),
                                               bytes / static_cast<int>(kStereo * sizeof(float)));
}
}  // namespace

bool SdlAudioBackend::Open(detail::Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("Audio", "SDL audio did not start (", SDL_GetError(), "); the game runs silent");
        return false;
    }
    // No allowed changes: SDL converts, so the mixer always renders exactly this format.
    if (Mix_OpenAudioDevice(audio_config::kSampleRate, AUDIO_F32SYS, kStereo, audio_config::kDeviceBufferFrames,
                            nullptr, 0) != 0) {
        LogWarning("Audio", "no sound device (", Mix_GetError(), "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_HookMusic(MixInto, &mixer);
    open_ = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);  // waits for a running callback, so the mixer is free after
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
