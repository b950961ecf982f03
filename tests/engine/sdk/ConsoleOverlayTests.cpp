#include "engine/sdk/console/ConsoleOverlay.h"

#include "SdkFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/sdk/console/Console.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace sdktest;

namespace {
constexpr int kWidth = 1280, kHeight = 720;
// At 1280x720: 18-pixel text, the panel down to y 324, its input row from y 295.
constexpr int kPanelBottom = 324, kInputRowTop = 295;

struct Area {
    int x0, y0, x1, y1;  // target pixels, y down, ends excluded
};

class ConsoleOverlayTest : public SdkTest {
protected:
    ConsoleOverlayTest() {
        render.UseOffscreen(kWidth, kHeight);
        world.AddSystem<ConsoleOverlay>(console);
    }
    void Tap(const char* key) {
        input.Press(key);
        Frames(1);
        input.Release(key);
        Frames(1);
    }
    void Draw() {
        ASSERT_TRUE(render.DrawFrame());
        frame = render.ReadPixels();
    }
    uint32_t PixelAt(int x, int y) const { return frame->PixelAt(x, y) & 0xffffff; }
    /// Pixels in `area` bright enough to be text or the caret (the panel is near black).
    int LitPixels(Area area) const {
        int lit = 0;
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x) lit += (PixelAt(x, y) & 0xff) > 128;
        return lit;
    }

    InputSystem& input = world.AddSystem<InputSystem>(world);
    Console& console = world.AddSystem<Console>();
    RenderSystem& render = world.AddSystem<RenderSystem>(world);
    UiSystem& ui = world.AddSystem<UiSystem>(world);
    std::shared_ptr<Bitmap> frame;
};
}  // namespace

TEST_F(ConsoleOverlayTest, TheConsoleKeyShowsATranslucentPanelOverTheTopAndHidesIt) {
    struct Probe {
        int x, y;
        bool inPanel;
    } probes[] = {{kWidth - 2, 2, true}, {kWidth / 2, kInputRowTop - 4, true}, {kWidth / 2, kPanelBottom + 4, false},
                  {2, kHeight - 2, false}};
    Draw();
    for (const auto& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), 0u) << p.x << "," << p.y;
    Tap("`");
    Draw();
    for (const auto& p : probes) EXPECT_EQ(PixelAt(p.x, p.y) != 0, p.inPanel) << p.x << "," << p.y;
    uint32_t panel = PixelAt(kWidth - 2, 2);
    EXPECT_LT(panel & 0xff, 40u);  // dark, so the text reads on it
    Tap("`");
    Draw();
    for (const auto& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), 0u) << p.x << "," << p.y;
}

TEST_F(ConsoleOverlayTest, TheTypedLineShowsWithItsCaretAndItsAnswerShowsAbove) {
    const Area inputRow{0, kInputRowTop, kWidth, kPanelBottom}, output{0, 0, kWidth, kInputRowTop};
    auto rightmostLit = [&] {
        for (int x = kWidth - 1; x >= 0; --x)
            for (int y = inputRow.y0; y < inputRow.y1; ++y)
                if ((PixelAt(x, y) & 0xff) > 128) return x;
        return -1;
    };
    Tap("`");
    Draw();
    int promptOnly = LitPixels(inputRow), caretBefore = rightmostLit();
    EXPECT_GT(promptOnly, 0);  // "> " and the caret
    EXPECT_EQ(LitPixels(output), 0);
    input.Type("help");
    Frames(1);
    Draw();
    EXPECT_GT(LitPixels(inputRow), promptOnly + 50);
    int caretAfterWord = rightmostLit();
    EXPECT_GT(caretAfterWord, caretBefore + 20);  // the caret follows the text
    input.Type(" ");
    Frames(1);
    Draw();
    EXPECT_GT(rightmostLit(), caretAfterWord + 2);  // also past a space at the end
    Tap("Return");
    Draw();
    EXPECT_EQ(LitPixels(inputRow), promptOnly);
    EXPECT_GT(LitPixels(output), 200);  // "> help" and the list of commands
}
