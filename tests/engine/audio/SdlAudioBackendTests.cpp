// ctest runs these with SDL_AUDIODRIVER=dummy: SDL's silent device, no sound card needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"

using namespace engine;

namespace {

/// Sets an environment variable for one scope, restoring what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, so it is removed again rather
        // than set to an empty string.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(SdlAudioBackend, OpensTheDeviceAndCanOpenAgainAfterClosing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Assets::SetRoot(FIGHTER_TEST_DATA);
    for (int round = 0; round < 2; ++round) {
        // Declared inside the loop so that each round's world, and the device with it, is gone
        // before the next round opens one.
        World world;
        auto& audio = world.AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
        auto* device = dynamic_cast<SdlAudioBackend*>(&audio.backend());
        ASSERT_TRUE(device && device->isOpen()) << "round " << round;
        ASSERT_TRUE(audio.LoadContent().empty());
        SoundHandle tone = audio.Play("Tone");
        EXPECT_TRUE(tone.IsPlaying());
        audio.PauseBus("Gameplay");
        tone.Stop();
        world.Frame(1.f / 60);
    }
}

TEST(SdlAudioBackend, WithoutADeviceTheGameRunsSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    auto& audio = world.AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
    // The system swaps in the null backend when the one it was given cannot open a device.
    EXPECT_TRUE(dynamic_cast<NullAudioBackend*>(&audio.backend()));
}
