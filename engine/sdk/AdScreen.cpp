#include "engine/sdk/AdScreen.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace engine {
namespace {
constexpr Color kBackdrop{0.05f, 0.05f, 0.08f, 1};
constexpr Color kInterstitialCard{0.2f, 0.45f, 0.85f, 1};
constexpr Color kRewardedCard{0.95f, 0.7f, 0.15f, 1};
constexpr Color kCountdownTrack{0.15f, 0.15f, 0.2f, 1};
constexpr Color kCountdownFill{1, 1, 1, 1};
constexpr Color kCloseBox{0.9f, 0.9f, 0.9f, 1};
constexpr Color kBannerContent{0.35f, 0.35f, 0.4f, 1};
constexpr Color kBannerWithoutBackground{0.2f, 0.2f, 0.2f, 1};
constexpr float kCountdownHeight = 0.05f;  // of the card's height
constexpr float kBannerInset = 0.15f;      // of the banner's height, around its content

struct Box {
    Vec2 min, max;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

struct Layout {
    Box card, closeBox, countdown;
};

Layout LayOut(Vec2 screen) {
    Vec2 cardSize{screen.x * sdkconfig::kAdCardWidth, screen.y * sdkconfig::kAdCardHeight};
    Box card{(screen - cardSize) * 0.5f, (screen + cardSize) * 0.5f};
    float close = screen.y * sdkconfig::kAdCloseBoxSize;
    Box closeBox{{card.max.x - close, card.min.y}, {card.max.x, card.min.y + close}};
    Box countdown{{card.min.x, card.max.y - cardSize.y * kCountdownHeight}, card.max};
    return {card, closeBox, countdown};
}

void Fill(Painter& painter, const Box& box, const Color& color) {
    const Vec2 corners[4] = {{box.min.x, box.max.y}, box.max, {box.max.x, box.min.y}, box.min};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color colors[4] = {color, color, color, color};
    painter.DrawQuad(nullptr, corners, uvs, colors);
}
}  // namespace

void AdScreen::Draw(Painter& painter) const {
    Vec2 screen = painter.size();
    float bannerHeight = screen.y * sdkconfig::kAdBannerHeight;
    for (const auto& [unit, banner] : ads_.banners()) {
        if (!banner.visible) continue;
        float top = banner.position == BannerPosition::TopCenter ? 0 : screen.y - bannerHeight;
        Box strip{{0, top}, {screen.x, top + bannerHeight}};
        Fill(painter, strip, banner.backgroundColor.a > 0 ? banner.backgroundColor : kBannerWithoutBackground);
        Vec2 inset{screen.x * 0.25f, bannerHeight * kBannerInset};
        Fill(painter, {strip.min + inset, strip.max - inset}, kBannerContent);
    }
    auto ad = ads_.adOnScreen();
    if (!ad) return;
    Layout layout = LayOut(screen);
    Fill(painter, {{0, 0}, screen}, kBackdrop);
    Fill(painter, layout.card, ad->kind == AdKind::Rewarded ? kRewardedCard : kInterstitialCard);
    Fill(painter, layout.countdown, kCountdownTrack);
    double left = ad->totalSeconds > 0 ? std::clamp(ad->remainingSeconds / ad->totalSeconds, 0.0, 1.0) : 0;
    Box fill = layout.countdown;
    fill.max.x = fill.min.x + (fill.max.x - fill.min.x) * static_cast<float>(left);
    Fill(painter, fill, kCountdownFill);
    Fill(painter, layout.closeBox, kCloseBox);
}

bool AdScreen::PressAt(Vec2 pixel, Vec2 screenSize) {
    if (!ads_.adOnScreen()) return false;
    if (LayOut(screenSize).closeBox.Contains(pixel)) ads_.CloseAdOnScreen();
    else ads_.ClickAdOnScreen();
    return true;
}

}  // namespace engine
