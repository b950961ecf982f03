// Cameras, the camera rig, debug drawing and screenshots.
#include <SDL_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {
// Renders small offscreen frames and compares single pixels and camera values with results worked
// out by hand. The fixture's camera shows 16 by 12 world units on 160 by 120 pixels, so a pixel is
// 0.1 units wide. World frames advance shakes, size changes and the lifetime of debug shapes,
// while PixelAt draws a new image and PixelOfLastFrame reads the one already drawn. Changing the
// fixture's size or zoom therefore moves the expected numbers.
constexpr float kFrame = 1.f / 60;

TEST_F(RenderTest, WorldAndScreenPointsRoundTrip) {
    camera->transform().SetPosition({3, -2, -10});
    EXPECT_FLOAT_EQ(camera->aspect(), 160.f / 120.f);
    Vec2 centre = camera->WorldToScreenPoint({3, -2, 0});
    EXPECT_FLOAT_EQ(centre.x, 80);
    EXPECT_FLOAT_EQ(centre.y, 60);
    // Half the view is 6 high and 6 * 160 / 120 = 8 wide, so this is the top right corner; screen
    // y grows upwards.
    Vec2 corner = camera->WorldToScreenPoint({3 + 8, -2 + 6, 0});
    EXPECT_FLOAT_EQ(corner.x, 160);
    EXPECT_FLOAT_EQ(corner.y, 120);
    // Pixel 40 is a quarter of the width: 3 - 8 + 4 = -1. Pixel 90 is three quarters of the
    // height: -2 - 6 + 9 = 1.
    Vec3 back = camera->ScreenToWorldPoint({40, 90});
    EXPECT_NEAR(back.x, -1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    Vec2 min, max;
    camera->OrthographicBounds(min, max);
    EXPECT_FLOAT_EQ(min.x, -5);
    EXPECT_FLOAT_EQ(max.y, 4);
}

TEST_F(RenderTest, DegenerateSizesNeverDivideByZero) {
    render->UseOffscreen(0, 0);
    // Both divisors are now zero, the pixel size and the visible height; the screen counts as 1 by
    // 1 and the results must stay finite.
    camera->orthographicSize = 0;
    EXPECT_EQ(render->screenSize(), Vec2(1, 1));
    Vec2 p = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(std::isfinite(camera->ScreenToWorldPoint({0, 0}).x));
    EXPECT_TRUE(render->DrawFrame());
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndHonourCullingMasks) {
    Build(R"({"name": "Far", "layer": 5, "scale": 4, "components": [{"type": "SpriteRenderer",
        "sprite": "builtin/square", "color": "#FF0000"}]})");
    Object* second = world.CreateObject("Overlay Camera");
    auto* overlay = second->AddComponent<Camera>();
    overlay->orthographicSize = 6;
    overlay->depth = 1;
    // Keeps what the main camera drew, so the overlay adds to that image instead of wiping it.
    overlay->clearFlags = Camera::ClearFlags::Nothing;
    overlay->cullingMask.value = 1u << 5;
    camera->cullingMask.value = 1u;  // the main camera no longer draws layer 5
    ExpectRgb(PixelAt({0, 0}), 255, 0, 0);
    overlay->clearFlags = Camera::ClearFlags::SolidColor;
    overlay->backgroundColor = {0, 0, 1, 1};
    // With an empty mask the overlay draws no object, so the blue can come from its background
    // clear alone.
    overlay->cullingMask.value = 0;
    ExpectRgb(PixelAt({0, 0}), 0, 0, 255);  // drawn last, it covers the main camera
}

TEST_F(RenderTest, ShakeReturnsTheCameraToWhereItStarted) {
    auto* rig = camera->object().AddComponent<CameraRig>();
    rig->shakePresets.push_back({.name = "Win Shake", .duration = 0.4f, .strength = {1, 0.5f}, .vibrato = 20,
                                 .rotation = 5});
    const Vec3 start = camera->transform().position();
    EXPECT_TRUE(rig->Shake("Win Shake"));
    EXPECT_FALSE(rig->Shake("Lose Shake"));
    float moved = 0, turned = 0;
    // 24 frames of 1/60 s cover the 0.4 s shake. The peaks are collected on the way, because the
    // offset at the end says nothing about how far it swung.
    for (int i = 0; i < 24; ++i) {
        world.Frame(kFrame);
        moved = std::max(moved, glm::distance(camera->transform().position(), start));
        turned = std::max(turned, std::abs(glm::roll(camera->transform().rotation())));
    }
    EXPECT_GT(moved, 0.1f);
    EXPECT_GT(turned, 0.01f);
    // The game places the camera during an explicit, scaled shake; the shake ends there.
    world.time().timeScale = 0.5f;
    // At half time scale the 0.2 s shake takes 0.4 s, or 24 frames, so the 120 frames below run
    // well past its end.
    rig->Shake({.name = "", .duration = 0.2f, .strength = {2, 0}, .vibrato = 16, .initialAngle = 180, .smoothness = 0.05f,
                .ignoreTimeScale = false});
    // Moved in the middle of the shake: the rig must take this as the new resting place and not
    // put back the position it started from.
    camera->transform().SetPosition(start + Vec3(1, 0, 0));
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);
    EXPECT_FALSE(rig->isShaking());
    EXPECT_EQ(camera->transform().position(), start + Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(glm::roll(camera->transform().rotation()), 0);
}

TEST_F(RenderTest, ScreenSizeUpdateEasesOnUnscaledTime) {
    auto* rig = camera->object().AddComponent<CameraRig>();
    world.time().timeScale = 0;
    // Goes from 6 to 10 in one second, so 30 frames reach 8. The next 40 overshoot the second and
    // must stop at exactly 10, and a duration of 0 applies at once without a frame.
    rig->UpdateScreenSize(10, 1, Ease::Linear);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_NEAR(camera->orthographicSize, 8, 0.01);
    for (int i = 0; i < 40; ++i) world.Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
    rig->UpdateScreenSize(4.5f, 0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);
}

TEST_F(RenderTest, DebugShapesShowOnlyWhileSwitchedOn) {
    DebugDraw& debug = render->debug();
    debug.Line({-6, 0.05f, 0}, {6, 0.05f, 0}, Color::White());
    ExpectRgb(PixelAt({0, 0.05f}), 0, 0, 0);  // off: nothing queued
    debug.SetEnabled(true);
    // Lives for one second of frames, unlike the provider's line, which is queued anew for each
    // image.
    debug.WireSphere({0, 0, 0}, 3, {0, 1, 0, 1}, 1.f);
    int providerCalls = 0;
    debug.AddProvider([&](DebugDraw& d) {
        ++providerCalls;
        d.Line({-6, 0.05f, 0}, {6, 0.05f, 0}, Color::White());
    });
    ExpectRgb(PixelAt({0, 0.05f}), 255, 255, 255);
    // Reads the image just drawn, so the provider is not called again and the count below stays at
    // 2. The sample at 2.97 lies in the pixel row just under the circle's top at 3.
    ExpectRgb(PixelOfLastFrame({0, 2.97f}), 0, 255, 0);
    world.Frame(0.5f);  // under the sphere's one second (frames cap at 0.1 s)
    ExpectRgb(PixelAt({0, 2.97f}), 0, 255, 0);
    EXPECT_EQ(providerCalls, 2);
    // Adds 1.2 s to the 0.1 s already passed, taking the sphere beyond its lifetime.
    for (int i = 0; i < 12; ++i) world.Frame(0.1f);
    ExpectRgb(PixelAt({0, 2.97f}), 0, 0, 0);
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    Build(R"({"name": "S", "scale": 4, "components": [{"type": "SpriteRenderer", "sprite": "builtin/circle",
        "color": "#FF8000"}]})");
    auto file = std::filesystem::temp_directory_path() / "render_screenshot_test.png";
    ASSERT_TRUE(render->SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    auto image = Bitmap::FromSurface(png);
    EXPECT_EQ(image->width(), kWidth);
    uint32_t centre = image->PixelAt(80, 60), corner = image->PixelAt(2, 2);
    // Red is the lowest byte, so #FF8000 reads as 0x0080ff; the mask drops alpha.
    EXPECT_EQ(centre & 0xffffff, 0x0080ffu);  // bytes R, G, B
    EXPECT_EQ(corner & 0xffffff, 0u);
    std::filesystem::remove(file);
    // A path that cannot be written must give false.
    EXPECT_FALSE(render->SaveScreenshot("/no/such/folder/shot.png"));
}

}  // namespace
