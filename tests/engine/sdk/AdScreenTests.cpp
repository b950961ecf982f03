/*
 * Draws the ad screen into an offscreen target and reads pixels back to check the backdrop, card,
 * countdown, banner and debugger panel, then sends presses and keys to see what closes. AdService
 * holds the state, AdScreen shows it and turns input into requests to it, and the service's
 * callbacks fill a list that the tests compare. Closes and clicks are answered on the next frame,
 * so a test must run Frames after a press before it looks at the list. Each frame is a quarter of
 * a second, and pixel coordinates have y down.
 */
#include "engine/sdk/AdScreen.h"

#include "SdkFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace sdktest;

namespace {
const std::string kUnit = "unit-reward";
const Vec2 kScreen{320, 180};

class AdScreenTest : public SdkTest {
protected:
    AdScreenTest() {
        // The systems are added by the member initialisers below, which run before this body.
        render.UseOffscreen(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        ads.rewardedEvents().hidden = [this](const std::string&) { closes.push_back("hidden"); };
        ads.rewardedEvents().clicked = [this](const std::string&) { closes.push_back("clicked"); };
        ads.Initialize();
        Frames(1);
    }
    void ShowRewarded(double seconds) {
        ads.LoadRewardedAd(kUnit);
        // Eight quarter-second frames give the load 2 s to finish; the outcome must then be
        // scripted before the show that uses it.
        Frames(8);
        ads.ScriptShow(kUnit, {AdShowOutcome::Watched, seconds, 0, {}});
        ads.ShowRewardedAd(kUnit, "DEFAULT_REWARDED");
    }
    /// The red, green and blue bytes of one pixel of a freshly drawn frame.
    std::array<int, 3> Pixel(float x, float y) {
        EXPECT_TRUE(render.DrawFrame());
        uint32_t p = render.ReadPixels()->PixelAt(static_cast<int>(x), static_cast<int>(y));
        // Red sits in the lowest byte, so an opaque red pixel comes back as {255, 0, 0}; alpha is
        // dropped.
        return {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>((p >> 16) & 0xff)};
    }

    AdService& ads = world.AddSystem<AdService>();
    RenderSystem& render = world.AddSystem<RenderSystem>(world);
    UiSystem& ui = world.AddSystem<UiSystem>(world);
    // Declared after ads because initialisers run in declaration order and this one takes that
    // reference.
    AdScreen& screen = world.AddSystem<AdScreen>(ads);
    std::vector<std::string> closes;
};

const std::array<int, 3> kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};

/// A red full-screen button on a canvas under the ad screen, and the app's pointer route: the
/// ad screen is offered each event first, the UI gets what it leaves.
class AdOverUiTest : public AdScreenTest {
protected:
    AdOverUiTest() {
        Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Object* behind = world.CreateObject("Behind", canvas);
        behind->AddComponent<Image>()->color = Color{1, 0, 0, 1};
        behind->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        // Anchors at (0, 0) and (1, 1) with a zero size delta make the rectangle follow the whole
        // canvas, whatever its size.
        behind->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        behind->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        Frames(1);
    }
    /// A finger press and release at `pixel` (y down), then a frame.
    void Tap(Vec2 pixel) {
        // For example, pixel (254, 38) becomes (254, 142) on the 180-pixel-high screen.
        Vec2 screenPoint{pixel.x, kScreen.y - pixel.y};  // the UI's pixels have y up
        // Press and release are offered separately with no frame between them. A close takes
        // effect only on a frame, so the ad is still up when the release is offered.
        if (!screen.TakePointer(PointerInput::Kind::Down, 0, pixel, kScreen)) ui.PointerDown(0, screenPoint);
        if (!screen.TakePointer(PointerInput::Kind::Up, 0, pixel, kScreen)) ui.PointerUp(0, screenPoint);
        Frames(1);
    }
    int clicks = 0;
};

/// Pixels in the box (y down, ends excluded) as dark as the card's text.
int DarkPixels(const Bitmap& frame, Vec2 min, Vec2 max) {
    // Only the red byte is compared with 80, so the gold card, whose red is above 200, adds
    // nothing.
    int dark = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) dark += (frame.PixelAt(x, y) & 0xff) < 80;
    return dark;
}
}  // namespace

TEST_F(AdScreenTest, AShownAdCoversTheScreenAndItsCountdownEmpties) {
    Vec2 cardCorner = kScreen * 0.2f + Vec2(2, 2);  // inside the card's top-left corner
    // At 320x180 the bar is probed at (66, 143) and (254, 143), two pixels in from the card's left
    // and right edges on its last row.
    Vec2 countdownStart{kScreen.x * 0.2f + 2, kScreen.y * 0.8f - 1};
    Vec2 countdownEnd{kScreen.x * 0.8f - 2, kScreen.y * 0.8f - 1};
    EXPECT_EQ(Pixel(1, 1), kBlack);  // nothing drawn: no camera, no ad
    ShowRewarded(2.0);
    EXPECT_NE(Pixel(1, 1), kBlack);  // the backdrop
    auto card = Pixel(cardCorner.x, cardCorner.y);
    EXPECT_GT(card[0], 200);  // rewarded gold
    EXPECT_LT(card[2], 100);
    EXPECT_EQ(Pixel(countdownStart.x, countdownStart.y), kWhite);
    EXPECT_EQ(Pixel(countdownEnd.x, countdownEnd.y), kWhite);
    Frames(4);  // half the time gone
    EXPECT_EQ(Pixel(countdownStart.x, countdownStart.y), kWhite);
    // After 1 s of 2 the bar has drained from the right, so its left end is still white and this
    // one is not.
    EXPECT_NE(Pixel(countdownEnd.x, countdownEnd.y), kWhite);
    // Nine frames in all make 2.25 s, past the scripted 2 s, so the ad ends by itself.
    Frames(5);
    EXPECT_EQ(closes, std::vector<std::string>{"hidden"});
    EXPECT_EQ(Pixel(1, 1), kBlack);
}

TEST_F(AdScreenTest, PressesCloseOrClickTheAdAndPassThroughWithoutOne) {
    Vec2 closeBox{kScreen.x * 0.8f - 2, kScreen.y * 0.2f + 2};
    EXPECT_FALSE(screen.PressAt(closeBox, kScreen));
    ShowRewarded(5.0);
    EXPECT_TRUE(screen.PressAt(kScreen * 0.5f, kScreen));
    EXPECT_TRUE(screen.PressAt(closeBox, kScreen));
    EXPECT_TRUE(closes.empty());  // both answer on the next frame
    Frames(1);
    EXPECT_EQ(closes, (std::vector<std::string>{"clicked", "hidden"}));
    EXPECT_FALSE(screen.PressAt(closeBox, kScreen));
}

TEST_F(AdScreenTest, AVisibleBannerIsAStripAtTheBottom) {
    ads.CreateBanner("unit-banner", BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("unit-banner", Color{1, 0, 0, 1});
    // Creating a banner draws nothing; it appears after ShowBanner.
    EXPECT_EQ(Pixel(1, kScreen.y - 1), kBlack);
    ads.ShowBanner("unit-banner");
    EXPECT_EQ(Pixel(1, kScreen.y - 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(1, 1), kBlack);
    ads.HideBanner("unit-banner");
    EXPECT_EQ(Pixel(1, kScreen.y - 1), kBlack);
}

TEST_F(AdScreenTest, TheCardNamesTheAdKindAndTheCloseBoxSaysClose) {
    const Vec2 screenSize{1280, 720};
    // Replaces the fixture's 320x180 target with one where the letters cover enough pixels to
    // count.
    render.UseOffscreen(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    ShowRewarded(5.0);
    ASSERT_TRUE(render.DrawFrame());
    auto frame = render.ReadPixels();
    float close = screenSize.y * sdkconfig::kAdCloseBoxSize;
    Vec2 closeMin{screenSize.x * 0.8f - close, screenSize.y * 0.2f};
    // Each box has a floor and a ceiling: the floor proves that text is there, the ceiling that
    // the area is not simply dark. The kind's line may hold 300 to 5000 dark pixels out of about
    // 512 x 72 = 36864, and the corner must hold none.
    struct Case {
        const char* what;
        Vec2 min, max;
        int darkAtLeast, darkAtMost;
    } cases[] = {
        {"the kind's line", screenSize * Vec2(0.3f, 0.45f), screenSize * Vec2(0.7f, 0.55f), 300, 5000},
        {"the close label", closeMin, closeMin + Vec2(close), 60, 1000},
        {"the card's corner", screenSize * 0.2f + Vec2(1), screenSize * 0.3f, 0, 0},
    };
    for (const auto& c : cases) {
        int dark = DarkPixels(*frame, c.min, c.max);
        EXPECT_GE(dark, c.darkAtLeast) << c.what;
        EXPECT_LE(dark, c.darkAtMost) << c.what;
    }
}

TEST_F(AdOverUiTest, APressOnTheAdsCloseBoxClosesItAndNeverReachesTheButtonBehind) {
    Vec2 closeBox{kScreen.x * 0.8f - 2, kScreen.y * 0.2f + 2};
    Tap(closeBox);
    EXPECT_EQ(clicks, 1);  // no ad: the press is the game's
    ShowRewarded(5.0);
    EXPECT_EQ(Pixel(closeBox.x, closeBox.y), (std::array<int, 3>{230, 230, 230}));
    Tap(closeBox);
    EXPECT_EQ(closes, std::vector<std::string>{"hidden"});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Pixel(closeBox.x, closeBox.y), kRed);
    Tap(closeBox);
    EXPECT_EQ(clicks, 2);
}

TEST_F(AdOverUiTest, TheMediationDebuggerIsAPanelOverTheGameThatAPressCloses) {
    Vec2 panelCorner = kScreen * 0.1f + Vec2(1, 1);
    EXPECT_EQ(Pixel(panelCorner.x, panelCorner.y), kRed);
    ads.ShowMediationDebugger();
    auto panel = Pixel(panelCorner.x, panelCorner.y);
    EXPECT_LT(panel[0], 60);  // dark over the red
    ASSERT_TRUE(render.DrawFrame());
    auto frame = render.ReadPixels();
    // The button behind is pure red with no green, so pixels above 150 in green must come from the
    // panel's text.
    int lit = 0;  // the state lines in pale green
    for (int y = static_cast<int>(kScreen.y * 0.1f); y < static_cast<int>(kScreen.y * 0.5f); ++y)
        for (int x = static_cast<int>(kScreen.x * 0.1f); x < static_cast<int>(kScreen.x * 0.9f); ++x)
            lit += ((frame->PixelAt(x, y) >> 8) & 0xff) > 150;
    EXPECT_GT(lit, 50);
    Tap(kScreen * 0.5f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ads.IsMediationDebuggerShown());
    EXPECT_EQ(Pixel(panelCorner.x, panelCorner.y), kRed);
}

namespace {
/// The ad screen as the app adds it: after the input system, whose keys it reads.
class AdKeysTest : public SdkTest {
protected:
    InputSystem& input = world.AddSystem<InputSystem>(world);
    AdService& ads = world.AddSystem<AdService>();
    AdScreen& screen = world.AddSystem<AdScreen>(ads, &input);
};
}  // namespace

TEST_F(AdKeysTest, TheEscapeKeyClosesTheDebuggerPanelThenTheAdOnScreen) {
    std::vector<std::string> closes;
    ads.rewardedEvents().hidden = [&](const std::string&) { closes.push_back("hidden"); };
    ads.Initialize();
    Frames(1);
    ads.LoadRewardedAd(kUnit);
    Frames(8);
    // No show is scripted, so the default show time applies; it must outlast the few frames below,
    // or the ad would end without the key.
    ads.ShowRewardedAd(kUnit, "DEFAULT_REWARDED");
    ads.ShowMediationDebugger();
    Frames(1);
    ASSERT_TRUE(ads.adOnScreen());
    // Press and release each get a frame, so one call is one complete key press and may close one
    // thing only.
    auto tapEscape = [&] {
        input.Press("Escape");
        Frames(1);
        input.Release("Escape");
        Frames(1);
    };
    tapEscape();
    EXPECT_FALSE(ads.IsMediationDebuggerShown());
    EXPECT_TRUE(ads.adOnScreen()) << "one key press closes one thing";
    tapEscape();
    EXPECT_FALSE(ads.adOnScreen());
    EXPECT_EQ(closes, std::vector<std::string>{"hidden"});
}
