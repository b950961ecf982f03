// The recorder against a real offscreen render target: what it keeps, at which rate and size,
// and that its ring stays bounded however long a round runs.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/ScreenRecorder.h"

using namespace engine;

namespace {
class ScreenRecorderTest : public sdktest::SdkTest {
protected:
    ScreenRecorderTest() {
        world.AddSystem<RenderSystem>(world).UseOffscreen(160, 90);
        Object* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
    }
    /// The red byte of a recorded frame's middle pixel.
    static int MiddleRed(const ClipFrames& frames, size_t index) {
        size_t middle = (static_cast<size_t>(frames.height / 2) * frames.width + frames.width / 2) * 4;
        return frames.frames.at(index)[middle];
    }
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(ScreenRecorderTest, KeepsTheLatestSecondsAtItsRateAndSizeInABoundedRing) {
    auto& recorder = world.AddSystem<ScreenRecorder>(world, ScreenRecorderDef{40, 20, 10, 1});
    EXPECT_EQ(recorder.StopRecording(), nullptr) << "nothing to stop before a start";
    recorder.StartRecording();
    // Three seconds at 20 frames a second, the background's red rising each frame.
    for (int frame = 0; frame < 60; ++frame) {
        camera->backgroundColor = Color{frame / 60.f, 0, 0, 1};
        world.Frame(0.05f);
        EXPECT_LE(recorder.recordedFrameCount(), 10) << "the ring holds one second at 10 fps";
    }
    auto clip = recorder.StopRecording();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(recorder.IsRecording());
    auto frames = clip->frames();
    ASSERT_EQ(frames->frames.size(), 10u);
    EXPECT_EQ(frames->width, 40);
    EXPECT_EQ(frames->height, 20);
    EXPECT_FLOAT_EQ(frames->secondsPerFrame, 0.1f);
    EXPECT_EQ(frames->frames[0].size(), 40u * 20u * 4u);
    // Every other frame was kept, the last ones of the run, in order.
    EXPECT_NEAR(MiddleRed(*frames, 9), 59 * 255 / 60, 6);
    EXPECT_NEAR(MiddleRed(*frames, 0), 41 * 255 / 60, 6);
    for (size_t i = 1; i < frames->frames.size(); ++i) EXPECT_GT(MiddleRed(*frames, i), MiddleRed(*frames, i - 1));
    EXPECT_EQ(recorder.PeakRingBytes(), 10u * 40u * 20u * 4u);
}

TEST_F(ScreenRecorderTest, DisposingAClipLetsGoOfItsFramesAndRaisesItsFlag) {
    auto& recorder = world.AddSystem<ScreenRecorder>(world, ScreenRecorderDef{16, 9, 30, 1});
    recorder.StartRecording();
    Frames(4, 0.1f);
    auto clip = recorder.StopRecording();
    ASSERT_NE(clip, nullptr);
    std::weak_ptr<const ClipFrames> frames = clip->frames();
    auto flag = clip->disposedFlag();
    clip->Dispose();
    EXPECT_TRUE(frames.expired());
    EXPECT_TRUE(flag->load());
    EXPECT_EQ(clip->frameCount(), 0);
}

TEST_F(ScreenRecorderTest, AnUnusableDefFallsBackToTheDefaults) {
    auto& recorder = world.AddSystem<ScreenRecorder>(world, ScreenRecorderDef{0, 270, 15, 6});
    EXPECT_EQ(recorder.def().width, ScreenRecorderDef{}.width);
    EXPECT_NE(Log::TakeCaptured().find("not usable"), std::string::npos);
}
