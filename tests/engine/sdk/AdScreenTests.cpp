#include "engine/sdk/AdScreen.h"

#include "SdkFixture.h"
#include "engine/render/Bitmap.h"

using namespace engine;
using namespace sdktest;

namespace {
const std::string kUnit = "unit-reward";
const Vec2 kScreen{160, 90};

class AdScreenTest : public SdkTest {
protected:
    AdScreenTest() {
        render.UseOffscreen(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        ads.rewardedEvents().hidden = [this](const std::string&) { closes.push_back("hidden"); };
        ads.rewardedEvents().clicked = [this](const std::string&) { closes.push_back("clicked"); };
        ads.Initialize();
        Frames(1);
    }
    void ShowRewarded(double seconds) {
        ads.LoadRewardedAd(kUnit);
        Frames(8);
        ads.ScriptShow(kUnit, {AdShowOutcome::Watched, seconds, 0, {}});
        ads.ShowRewardedAd(kUnit, "DEFAULT_REWARDED");
    }
    /// The red, green and blue bytes of one pixel of a freshly drawn frame.
    std::array<int, 3> Pixel(float x, float y) {
        EXPECT_TRUE(render.DrawFrame());
        uint32_t p = render.ReadPixels()->PixelAt(static_cast<int>(x), static_cast<int>(y));
        return {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>((p >> 16) & 0xff)};
    }

    AdService& ads = world.AddSystem<AdService>();
    RenderSystem& render = world.AddSystem<RenderSystem>(world);
    AdScreen& screen = world.AddSystem<AdScreen>(ads);
    std::vector<std::string> closes;
};

const std::array<int, 3> kBlack{0, 0, 0}, kWhite{255, 255, 255};
}  // namespace

TEST_F(AdScreenTest, AShownAdCoversTheScreenAndItsCountdownEmpties) {
    Vec2 cardCorner = kScreen * 0.2f + Vec2(2, 2);  // inside the card's top-left corner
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
    EXPECT_NE(Pixel(countdownEnd.x, countdownEnd.y), kWhite);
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
    EXPECT_EQ(Pixel(1, kScreen.y - 1), kBlack);
    ads.ShowBanner("unit-banner");
    EXPECT_EQ(Pixel(1, kScreen.y - 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(1, 1), kBlack);
    ads.HideBanner("unit-banner");
    EXPECT_EQ(Pixel(1, kScreen.y - 1), kBlack);
}
