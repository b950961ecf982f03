// GIF export on its worker: the file decodes again with giflib as the animation it was given,
// progress and results arrive on the main thread, and a dispose mid-export is safe.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "SdkFixture.h"
#include "engine/sdk/GifExporter.h"

using namespace engine;

namespace {
/// `count` frames of `width` × `height`: frame i is a solid colour with red 40 × i and a white
/// square moving right, so the frames differ and each is recognisable by its colour.
std::shared_ptr<GifClip> MakeClip(int width, int height, int count) {
    auto frames = std::make_shared<ClipFrames>();
    frames->width = width;
    frames->height = height;
    frames->secondsPerFrame = 0.1f;
    for (int i = 0; i < count; ++i) {
        // Four bytes a pixel, rows from the top without padding: 64 × 36 takes 9216 bytes. The
        // cast comes first so that the whole product is computed in size_t and not in int.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                // The square is 8 × 8 in the top rows and moves 4 pixels a frame: in frame 2 it
                // covers columns 8 to 15.
                bool square = x >= i * 4 && x < i * 4 + 8 && y < 8;
                // The remainder keeps red within a byte: frame 4 has 160, while frame 7 would have
                // 280 and wraps to 24.
                p[0] = square ? 255 : static_cast<uint8_t>((40 * i) % 256);
                // Green rises from left to right (with width 64, column 10 gets 2550 / 64 = 39),
                // so a frame holds many colours and the palette has real work to do.
                p[1] = square ? 255 : static_cast<uint8_t>((x * 255) / width);
                p[2] = square ? 255 : 90;
                p[3] = 255;
            }
        frames->frames.push_back(std::move(pixels));
    }
    return std::make_shared<GifClip>(frames);
}

struct Outcome {
    std::vector<float> progress;
    std::string path, error;
    // Either text ends the wait. While both are empty the export is still under way.
    bool done() const { return !path.empty() || !error.empty(); }
};

// The callbacks write through a reference to `out`, so the Outcome must live until the export has
// reported its result. The first argument of each callback is ignored.
GifExportCallbacks Record(Outcome& out) {
    return {[&out](auto&, float p) { out.progress.push_back(p); }, [&out](auto&, const std::string& path) { out.path = path; },
            [&out](auto&, const std::string& error) { out.error = error; }};
}

class GifExporterTest : public sdktest::SdkTest {
protected:
    // The base class is built before this member, so `world` and `dir` are ready when the exporter
    // is added.
    GifExporter& exporter = world.AddSystem<GifExporter>(dir.string());
};
}  // namespace

TEST_F(GifExporterTest, TheFileDecodesAgainAsALoopingAnimationOfEveryFrame) {
    Outcome out;
    exporter.ExportGif(MakeClip(64, 36, 5), {"replay", {0, 80}}, Record(out));
    ASSERT_TRUE(FramesUntil([&] { return out.done(); }));
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.path, (dir / "replay.gif").string());
    // Once the result is in, only the final name may remain, with no ".part" file beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "replay.gif.part"));
    // One progress call is expected for each of the five frames, rising to exactly 1.
    ASSERT_EQ(out.progress.size(), 5u);
    EXPECT_FLOAT_EQ(out.progress.back(), 1.f);
    EXPECT_TRUE(std::is_sorted(out.progress.begin(), out.progress.end()));

    int error = 0;
    GifFileType* gif = DGifOpenFileName(out.path.c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // DGifSlurp reads the whole file into memory. ImageCount and SavedImages can be relied on only
    // after it succeeds.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 64);
    EXPECT_EQ(gif->SHeight, 36);
    ASSERT_EQ(gif->ImageCount, 5);
    // The loop block (loop count 0: for ever) comes before the first image.
    const SavedImage& first = gif->SavedImages[0];
    // giflib attaches the extension blocks it meets to the image that follows them, so the loop
    // block is found on the first image: block 0 is the application name, block 1 its data. In
    // that data, bytes 1 and 2 hold the loop count, low byte first.
    ASSERT_GE(first.ExtensionBlockCount, 2);
    EXPECT_EQ(first.ExtensionBlocks[0].Function, APPLICATION_EXT_FUNC_CODE);
    EXPECT_EQ(std::memcmp(first.ExtensionBlocks[0].Bytes, "NETSCAPE2.0", 11), 0);
    EXPECT_EQ(first.ExtensionBlocks[1].Bytes[1] | first.ExtensionBlocks[1].Bytes[2] << 8, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        SCOPED_TRACE(i);
        GraphicsControlBlock timing;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &timing), GIF_OK);
        EXPECT_EQ(timing.DelayTime, 10) << "0.1 s a frame, in centiseconds";
        const SavedImage& image = gif->SavedImages[i];
        ASSERT_NE(image.ImageDesc.ColorMap, nullptr);
        // The table may be smaller than the quality allows, but not larger: quality 80 gives at
        // most 128 colours.
        EXPECT_LE(image.ImageDesc.ColorMap->ColorCount, GifPaletteSize(80));
        // A pixel below the moving square keeps its frame's red.
        GifColorType c = image.ImageDesc.ColorMap->Colors[image.RasterBits[30 * 64 + 10]];
        // Row 30, column 10 lies below the square's rows 0 to 7. The tolerance of 12 leaves room
        // for the reduction to a palette: frame 3 has red 120, so 108 to 132 passes.
        EXPECT_NEAR(c.Red, 40 * i, 12);
        EXPECT_NEAR(c.Blue, 90, 12);
    }
    DGifCloseFile(gif, &error);
}

TEST_F(GifExporterTest, DisposingTheClipMidExportStopsTheJobAndLeavesNoFile) {
    // The clip is large, about 518 KB a frame and 90 frames, so that the job is still running when
    // the clip is disposed.
    auto clip = MakeClip(480, 270, 90);
    Outcome out;
    exporter.ExportGif(clip, {"replay", {0, 80}}, Record(out));
    clip->Dispose();
    clip.reset();  // the job is now the frames' only holder
    ASSERT_TRUE(FramesUntil([&] { return out.done(); }));
    EXPECT_EQ(out.path, "");
    EXPECT_NE(out.error.find("stopped"), std::string::npos) << out.error;
    // Fewer progress calls than frames shows that the job broke off early and did not merely hide
    // its result.
    EXPECT_LT(out.progress.size(), 90u);
    EXPECT_FALSE(std::filesystem::exists(dir / "replay.gif"));
    EXPECT_FALSE(std::filesystem::exists(dir / "replay.gif.part"));
    EXPECT_EQ(exporter.runningCount(), 0);
}

TEST_F(GifExporterTest, NoClipOrAFileNameThatIsNotPlainFailsOnTheNextFrame) {
    struct Case {
        std::shared_ptr<GifClip> clip;
        std::string name;
        const char* why;
    };
    // A disposed clip is still a valid pointer, so it is a different case from the null clip
    // below.
    auto disposed = MakeClip(8, 8, 1);
    disposed->Dispose();
    for (const Case& c : {Case{nullptr, "replay", "no clip"}, Case{disposed, "replay", "disposed"},
                          Case{MakeClip(8, 8, 1), "../replay", "a path"}, Case{MakeClip(8, 8, 1), "", "empty"}}) {
        SCOPED_TRACE(c.why);
        Outcome out;
        exporter.ExportGif(c.clip, {c.name, {0, 80}}, Record(out));
        // Even a request refused at once reports its error on a later frame, so a caller can
        // finish its own setup before a callback runs.
        EXPECT_FALSE(out.done()) << "never inside the call";
        Frames(1);
        EXPECT_NE(out.error, "");
        EXPECT_EQ(out.path, "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(GifPaletteSize, QualityPicksAPowerOfTwoPalette) {
    // The pairs cover both ends and beyond: 0 still gives the smallest palette of 2 colours, and
    // 400 is held at 256, the most a GIF colour table can have.
    for (auto [quality, colours] : std::initializer_list<std::pair<int, int>>{{100, 256}, {80, 128}, {50, 16}, {1, 2}, {0, 2}, {400, 256}})
        EXPECT_EQ(GifPaletteSize(quality), colours) << quality;
}
