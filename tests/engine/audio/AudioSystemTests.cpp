/*
 * Drives an AudioSystem through a backend that records its calls and renders samples without a
 * sound card, so a test can check both the request made and the signal that results. Time moves by
 * World::Frame when a sound's lifetime matters, or by calling Render directly when an exact number
 * of samples matters. Peaks and zero crossings of the rendered blocks stand in for listening. The
 * last two tests leave the fixture out and load a SoundLibrary straight from a content folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AudioProbe.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

using namespace engine;
using audiotest::Frequency;
using Kind = AudioCall::Kind;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kTonePeak = 0.5f;  // Tone: a full-scale sine at group volume 0.5

// The world owns the audio system, which takes over the backend, so both raw pointers are valid
// just as long as `world` is.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(FIGHTER_TEST_DATA);
        auto backend = std::make_unique<NullAudioBackend>();
        // The pointer has to be taken before the move below empties `backend`.
        output = backend.get();
        audio = &world.AddSystem<AudioSystem>(std::move(backend));
        // A fatal failure here keeps the test body from running against half-loaded content.
        ASSERT_TRUE(audio->LoadContent().empty());
        // Each test starts with an empty record. BadCallsAreLoggedAndChangeNothing relies on this
        // when it expects no calls.
        output->ClearCalls();
    }
    /// Whole frames covering `seconds` of unscaled time.
    void Run(float seconds) {
        // Rounding keeps a quotient just under a whole number from losing a frame: 0.45 s gives 27
        // frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Frame(kFrame);
    }
    float Peak() const { return output->LastPeak(); }
    // Needs at least one recorded call, since back() on an empty container is undefined.
    const AudioCall& LastCall() const { return output->calls().back(); }

    World world;
    NullAudioBackend* output = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, PlayRecordsGroupBusVolumeAndPitch) {
    SoundHandle tone = audio->Play("Tone", 0.8f);
    const AudioCall& call = LastCall();
    EXPECT_EQ(call.kind, Kind::Play);
    EXPECT_EQ(call.name, "Tone");
    EXPECT_EQ(call.bus, "Gameplay");
    EXPECT_EQ(call.sound, tone);
    EXPECT_FLOAT_EQ(call.volume, 0.8f * 0.5f);  // call volume × group volume
    EXPECT_FLOAT_EQ(call.pitch, 1);
    // The handle's volume leaves out the group's factor: 0.8 here, though the backend was given
    // 0.4.
    EXPECT_FLOAT_EQ(audio->GetVolume(tone), 0.8f);

    // Hum picks a variation and a pitch factor between 0.9 and 1.1 for each play, which multiplies
    // the requested pitch of 2. With even picks, 40 plays missing one of the two variations is
    // practically impossible.
    std::set<int> variations;
    for (int i = 0; i < 40; ++i) {
        audio->Play("Hum", 1, 2);
        EXPECT_GE(LastCall().pitch, 2 * 0.9f);
        EXPECT_LE(LastCall().pitch, 2 * 1.1f);
        EXPECT_EQ(LastCall().bus, "Ui");
        variations.insert(LastCall().variation);
    }
    EXPECT_EQ(variations, (std::set<int>{0, 1}));
}

TEST_F(AudioTest, SoundsEndOnFrameTime) {
    SoundHandle tone = audio->Play("Tone");
    world.Frame(kFrame);
    EXPECT_NEAR(Peak(), kTonePeak, 0.01f);
    // One frame holds about 7.35 cycles of 441 Hz, so 7 or 8 crossings are counted. They read as
    // 420 or 480 Hz, hence the wide tolerance.
    EXPECT_NEAR(Frequency(output->lastBlock(), 2), 441, 40);
    // With the frame above this makes 28 frames, about 0.47 s of Tone's 0.5 s. The next 6 frames
    // carry it past the end.
    Run(0.45f);
    EXPECT_TRUE(tone.IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(tone.IsPlaying());
    EXPECT_EQ(Peak(), 0);
}

TEST_F(AudioTest, PausedBusHoldsItsSoundsWhileOtherBusesPlay) {
    SoundHandle tone = audio->Play("Tone");
    world.Frame(kFrame);
    audio->PauseBus("Gameplay");
    EXPECT_EQ(LastCall().kind, Kind::PauseBus);
    EXPECT_EQ(LastCall().name, "Gameplay");
    EXPECT_TRUE(audio->IsBusPaused("Gameplay"));
    world.Frame(kFrame);  // fades out within this block
    Run(1);               // twice the sound's length
    EXPECT_EQ(Peak(), 0);
    // Silence alone could also mean the sound had ended, so the handle must still report it as
    // playing.
    EXPECT_TRUE(tone.IsPlaying());

    SoundHandle hum = audio->Play("Hum");
    world.Frame(kFrame);
    EXPECT_GT(Peak(), 0.5f);  // the Ui bus is not paused
    // Hum is stopped and given a frame to die away, so the next peak comes from Tone alone.
    hum.Stop();
    world.Frame(kFrame);

    audio->UnpauseBus("Gameplay");
    world.Frame(kFrame);
    EXPECT_GT(Peak(), 0.2f);
    Run(0.4f);  // 0.45 s of its 0.5 s played, counting the frames before the pause
    EXPECT_TRUE(tone.IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(tone.IsPlaying());
}

TEST_F(AudioTest, SoundsStartedOnAPausedBusWait) {
    audio->PauseBus("Gameplay");
    SoundHandle tone = audio->Play("Tone");
    // Twice Tone's length: a sound whose time ran on while its bus was paused would be gone by
    // now.
    Run(1);
    EXPECT_EQ(Peak(), 0);
    audio->UnpauseBus("Gameplay");
    world.Frame(kFrame);
    EXPECT_GT(Peak(), 0.2f);
    EXPECT_TRUE(tone.IsPlaying());
}

TEST_F(AudioTest, BusPitchResamplesItsSounds) {
    for (float pitch : {0.5f, 2.f}) {
        SCOPED_TRACE(pitch);
        audio->SetBusPitch("Gameplay", pitch);
        EXPECT_EQ(LastCall().kind, Kind::SetBusPitch);
        EXPECT_FLOAT_EQ(LastCall().pitch, pitch);
        SoundHandle probe = audio->Play("Tone");
        // The expected values are 220.5 Hz at pitch 0.5 and 882 Hz at pitch 2.
        EXPECT_NEAR(Frequency(output->Render(4410), 2), 441 * pitch, 20 * pitch);
        probe.Stop();

        // Rendering used up part of the probe's play time, so the length is measured on a fresh
        // sound.
        SoundHandle tone = audio->Play("Tone");
        // Pitch changes length as well as frequency. At 0.5 Tone lasts 1 s: it still plays after
        // 0.9 s and has ended by 1.1 s.
        Run(0.5f / pitch * 0.9f);
        EXPECT_TRUE(tone.IsPlaying());
        Run(0.5f / pitch * 0.2f);
        EXPECT_FALSE(tone.IsPlaying());
    }
    EXPECT_FLOAT_EQ(audio->GetBusPitch("Gameplay"), 2);
    EXPECT_FLOAT_EQ(audio->GetBusPitch("Ui"), 1);
}

TEST_F(AudioTest, MuteIsLayeredOverTheVolumes) {
    audio->Play("Tone");
    audio->SetMasterVolume(0.5f);
    // The first block may still carry the move from the old level. LastPeak reads the second,
    // which is steady.
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_NEAR(Peak(), kTonePeak * 0.5f, 0.01f);

    audio->MuteAll();
    EXPECT_EQ(LastCall().kind, Kind::MuteAll);
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(Peak(), 0);
    // Muting leaves the stored master volume alone, so unmuting brings back the 0.25 peak without
    // setting it again.
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.5f);
    EXPECT_TRUE(audio->isMuted());

    audio->UnmuteAll();
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_NEAR(Peak(), kTonePeak * 0.5f, 0.01f);
}

TEST_F(AudioTest, PlaylistPlaysItsTracksInOrderAndRepeats) {
    EXPECT_TRUE(audio->StartPlaylist("Loop"));
    EXPECT_EQ(audio->currentPlaylist(), "Loop");
    EXPECT_TRUE(audio->IsPlaylistPlaying());
    EXPECT_EQ(LastCall().kind, Kind::StartPlaylist);
    // One track's length in sample frames. Each Render then covers exactly one track, and the
    // third block shows the list starting over.
    const int track = static_cast<int>(0.25f * audio_config::kSampleRate);
    for (float expected : {220.f, 330.f, 220.f, 330.f}) {
        const auto& block = output->Render(track);
        EXPECT_NEAR(Frequency(block, 2), expected, 10);
        EXPECT_NEAR(audiotest::Peak(block), 0.8f, 0.01f);  // the playlist's own volume
    }

    // A failed start leaves the current playlist in place.
    EXPECT_FALSE(audio->StartPlaylist("Nope"));
    EXPECT_EQ(audio->currentPlaylist(), "Loop");
    audio->StopPlaylist();
    EXPECT_EQ(audio->currentPlaylist(), "");
    EXPECT_FALSE(audio->IsPlaylistPlaying());
    // The first block takes up any fade-out; the second has to be fully silent.
    output->Render(1024);
    EXPECT_EQ(audiotest::Peak(output->Render(1024)), 0);
}

TEST_F(AudioTest, MasterScalesSoundsAndPlaylistMasterScalesMusic) {
    audio->StartPlaylist("Loop");
    audio->SetMasterVolume(0);
    output->Render(1024);
    // A master volume of 0 silences sounds but leaves the playlist at its own 0.8.
    EXPECT_NEAR(audiotest::Peak(output->Render(4410)), 0.8f, 0.01f);
    audio->SetPlaylistMasterVolume(0.5f);
    EXPECT_EQ(LastCall().kind, Kind::SetPlaylistMasterVolume);
    EXPECT_FLOAT_EQ(LastCall().volume, 0.5f);
    output->Render(1024);
    EXPECT_NEAR(audiotest::Peak(output->Render(4410)), 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(audio->playlistMasterVolume(), 0.5f);
}

TEST_F(AudioTest, HandlesChangeAndStopOnlyTheirOwnSound) {
    SoundHandle tone = audio->Play("Tone");
    tone.SetVolume(0.5f);
    EXPECT_EQ(LastCall().kind, Kind::SetVolume);
    // The backend gets 0.5 × the group's 0.5, while the handle below reports the 0.5 it was given.
    EXPECT_FLOAT_EQ(LastCall().volume, 0.25f);
    EXPECT_FLOAT_EQ(tone.volume(), 0.5f);
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_NEAR(Peak(), kTonePeak * 0.5f, 0.01f);

    tone.Stop();
    EXPECT_FALSE(tone.IsPlaying());
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(Peak(), 0);
    size_t recorded = output->calls().size();
    tone.Stop();
    tone.SetVolume(1);
    EXPECT_EQ(output->calls().size(), recorded);  // a dead handle does nothing
    EXPECT_EQ(tone.volume(), 0);
}

TEST_F(AudioTest, TheOldestSoundMakesRoomWhenAllVoicesPlay) {
    std::vector<SoundHandle> sounds;
    // The `<=` plays one sound more than there are voices. No frame runs in between, so none can
    // end by time and the first must have been pushed out.
    for (int i = 0; i <= audio_config::kMaxVoices; ++i) sounds.push_back(audio->Play("Tone", 0.01f));
    EXPECT_FALSE(sounds.front().IsPlaying());
    for (size_t i = 1; i < sounds.size(); ++i) EXPECT_TRUE(sounds[i].IsPlaying());
}

TEST_F(AudioTest, BadCallsAreLoggedAndChangeNothing) {
    Log::SetCapture(true);
    // Drops whatever was captured earlier, so the counts below cover this test alone.
    Log::TakeCaptured();
    EXPECT_FALSE(audio->Play("Nope"));
    // The repeat shows that a missing name is logged once, not once per call. The same holds for
    // the Music bus below.
    EXPECT_FALSE(audio->Play("Nope"));
    EXPECT_FALSE(audio->Play("Tone", -1));
    EXPECT_FALSE(audio->Play("Tone", 1, 0));
    audio->SetMasterVolume(1.5f);
    // NaN compares false with both limits, so a check written as "below 0 or above 1" would let it
    // through.
    audio->SetPlaylistMasterVolume(std::nanf(""));
    audio->SetBusPitch("Gameplay", 5);
    audio->PauseBus("Music");
    audio->PauseBus("Music");
    std::string log = Log::TakeCaptured();
    Log::SetCapture(false);

    EXPECT_TRUE(output->calls().empty());
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
    EXPECT_FLOAT_EQ(audio->playlistMasterVolume(), 1);
    EXPECT_FLOAT_EQ(audio->GetBusPitch("Gameplay"), 1);
    EXPECT_FALSE(audio->IsBusPaused("Music"));
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("no sound group 'Nope'"), 1u);
    EXPECT_EQ(count("no bus 'Music'"), 1u);
    // One for the volume of -1 and one for the pitch of 0.
    EXPECT_EQ(count("out of range"), 2u);
    EXPECT_EQ(count("master volume 1.5"), 1u);
    EXPECT_EQ(count("playlist master volume nan"), 1u);
    EXPECT_EQ(count("pitch 5 is outside"), 1u);
}

TEST(SoundLibrary, FaultyFilesAreSkippedAndNamed) {
    Assets::SetRoot(std::string(FIGHTER_TEST_DATA) + "/faulty");
    SoundLibrary library;
    std::vector<std::string> faults;
    library.Load(faults);
    // Fatal, because the lines below index into the list. They also rely on the faults arriving in
    // file name order.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("same-b.json: name: 'Same' is already the name"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("typo.json: variations.0.layers.0.wave: unknown value 'sqare'"), std::string::npos)
        << faults[1];
    EXPECT_NE(faults[2].find("unknown-bus.json: bus: unknown bus 'Music'"), std::string::npos) << faults[2];
    EXPECT_TRUE(library.FindGroup("Good"));
    // The first file to claim a name keeps it; the second is the one refused.
    EXPECT_TRUE(library.FindGroup("Same"));
    EXPECT_FALSE(library.FindGroup("Lost"));
    EXPECT_EQ(library.BusIndex("Gameplay"), 1);
}

TEST(SoundLibrary, TheGameContentLoadsEveryNameTheGamePlays) {
    Assets::SetRoot(std::string(FIGHTER_SOURCE_DIR) + "/content");
    SoundLibrary library;
    std::vector<std::string> faults;
    library.Load(faults);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    for (const char* group : {"Strike", "Knockout", "Coin", "Ui Button Click", "Ui Toggle Click"})
        EXPECT_TRUE(library.FindGroup(group)) << group;
    for (const char* playlist : {"Menu", "Fight"}) EXPECT_TRUE(library.FindPlaylist(playlist)) << playlist;
    EXPECT_GT(library.BusIndex("Gameplay"), 0);
}
