/*
 * Paints placeholder ads over the game and turns presses and the close key into calls on the
 * AdService. What is on screen is read from the service at each draw and press, so no copy of it
 * is kept here. The debugger panel is drawn last and handled first, so a press acts on whatever
 * lies on top. LayOut serves both drawing and hit testing, which keeps the visible close box and
 * the one that reacts identical.
 */
#include "engine/sdk/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {
namespace {
constexpr Color kBackdrop{0.05f, 0.05f, 0.08f, 1};
constexpr Color kInterstitialCard{0.2f, 0.45f, 0.85f, 1};
constexpr Color kRewardedCard{0.95f, 0.7f, 0.15f, 1};
constexpr Color kCardText{0.05f, 0.05f, 0.08f, 1};
constexpr Color kCountdownTrack{0.15f, 0.15f, 0.2f, 1};
constexpr Color kCountdownFill{1, 1, 1, 1};
constexpr Color kCloseBox{0.9f, 0.9f, 0.9f, 1};
constexpr Color kBannerContent{0.35f, 0.35f, 0.4f, 1};
constexpr Color kBannerWithoutBackground{0.2f, 0.2f, 0.2f, 1};
constexpr Color kDebuggerPanel{0.02f, 0.1f, 0.06f, 0.92f};
constexpr Color kDebuggerText{0.75f, 1, 0.8f, 1};
constexpr float kCountdownHeight = 0.05f;  // of the card's height
constexpr float kBannerInset = 0.15f;      // of the banner's height, around its content
constexpr const char* kDebuggerTitle = "Mediation debugger (click to close)\n\n";

struct Layout {
    PixelBox card, closeBox, countdown;
};

// The card is centred on the screen. The close box takes both its sides from the screen's height,
// so it stays square at any aspect ratio; y runs down, so min.y is the card's top edge.
Layout LayOut(Vec2 screen) {
    Vec2 cardSize{screen.x * sdkconfig::kAdCardWidth, screen.y * sdkconfig::kAdCardHeight};
    PixelBox card{(screen - cardSize) * 0.5f, (screen + cardSize) * 0.5f};
    float close = screen.y * sdkconfig::kAdCloseBoxSize;
    PixelBox closeBox{{card.max.x - close, card.min.y}, {card.max.x, card.min.y + close}};
    PixelBox countdown{{card.min.x, card.max.y - cardSize.y * kCountdownHeight}, card.max};
    return {card, closeBox, countdown};
}
}  // namespace

void AdScreen::Draw(Painter& painter) {
    Vec2 screen = painter.size();
    float bannerHeight = screen.y * sdkconfig::kAdBannerHeight;
    for (const auto& [unit, banner] : ads_.banners()) {
        if (!banner.visible) continue;
        float top = banner.position == BannerPosition::TopCenter ? 0 : screen.y - bannerHeight;
        PixelBox strip{{0, top}, {screen.x, top + bannerHeight}};
        // A background with zero alpha would leave the strip invisible, so a grey stands in for
        // it.
        FillBox(painter, strip, banner.backgroundColor.a > 0 ? banner.backgroundColor : kBannerWithoutBackground);
        // The content fills the middle half of the width; a strip 100 pixels high gets an inset of
        // 15 above and below, leaving 70.
        Vec2 inset{screen.x * 0.25f, bannerHeight * kBannerInset};
        FillBox(painter, {strip.min + inset, strip.max - inset}, kBannerContent);
    }
    if (auto ad = ads_.adOnScreen()) DrawAd(painter, *ad);
    if (ads_.IsMediationDebuggerShown()) DrawDebugger(painter);
}

void AdScreen::DrawAd(Painter& painter, const AdOnScreen& ad) {
    Vec2 screen = painter.size();
    Layout layout = LayOut(screen);
    FillBox(painter, {{0, 0}, screen}, kBackdrop);
    FillBox(painter, layout.card, ad.kind == AdKind::Rewarded ? kRewardedCard : kInterstitialCard);
    FillBox(painter, layout.countdown, kCountdownTrack);
    // A zero total would divide by zero, so it shows an empty bar. With 3 of 12 seconds left the
    // fraction is 0.25, and a bar 400 pixels wide is filled for 100.
    double left = ad.totalSeconds > 0 ? std::clamp(ad.remainingSeconds / ad.totalSeconds, 0.0, 1.0) : 0;
    PixelBox fill = layout.countdown;
    fill.max.x = fill.min.x + (fill.max.x - fill.min.x) * static_cast<float>(left);
    FillBox(painter, fill, kCountdownFill);
    FillBox(painter, layout.closeBox, kCloseBox);

    float close = layout.closeBox.size().y;
    // The text box ends where the countdown bar begins, so the label is centred in the space above
    // the bar.
    cardText_.Draw(painter, ad.kind == AdKind::Rewarded ? "Rewarded ad" : "Interstitial ad",
                   {layout.card.min, layout.countdown.min + Vec2(layout.card.size().x, 0)},
                   {std::round(close * sdkconfig::kAdCardTextHeight), kCardText, TextAnchor::MiddleCenter});
    closeText_.Draw(painter, "Close", layout.closeBox,
                    {std::round(close * sdkconfig::kAdCloseTextHeight), kCardText, TextAnchor::MiddleCenter});
}

void AdScreen::DrawDebugger(Painter& painter) {
    Vec2 screen = painter.size();
    Vec2 size = screen * sdkconfig::kDebuggerPanelSize;
    PixelBox panel{(screen - size) * 0.5f, (screen + size) * 0.5f};
    FillBox(painter, panel, kDebuggerPanel);
    float textSize = ScreenTextPixels(screen);
    Vec2 pad(textSize);
    debuggerText_.Draw(painter, kDebuggerTitle + ads_.MediationDebuggerState(), {panel.min + pad, panel.max - pad},
                       {textSize, kDebuggerText, TextAnchor::UpperLeft, true});
}

void AdScreen::Input() {
    if (!input_ || !input_->WasKeyPressed(sdkconfig::kAdCloseKey)) return;
    // One key press closes one thing: with the panel open over an ad, the first press closes the
    // panel and the ad needs a second.
    if (ads_.IsMediationDebuggerShown()) ads_.CloseMediationDebugger();
    else ads_.CloseAdOnScreen();
}

bool AdScreen::PressAt(Vec2 pixel, Vec2 screenSize) {
    if (ads_.IsMediationDebuggerShown()) {
        ads_.CloseMediationDebugger();
        return true;
    }
    if (!ads_.adOnScreen()) return false;
    if (LayOut(screenSize).closeBox.Contains(pixel)) ads_.CloseAdOnScreen();
    else ads_.ClickAdOnScreen();
    return true;
}

// Only a Down is tested against the screen; later events follow the pointer's id, wherever it has
// moved. The Up of a press that closed the panel is therefore still taken, though nothing may be
// showing by then. A pointer that went down on the game stays the game's even if an ad appears
// meanwhile.
bool AdScreen::TakePointer(PointerInput::Kind kind, int pointerId, Vec2 pixel, Vec2 screenSize) {
    if (kind == PointerInput::Kind::Down) {
        if (!PressAt(pixel, screenSize)) return false;
        heldPointers_.insert(pointerId);
        return true;
    }
    if (!heldPointers_.count(pointerId)) return false;
    // Any kind other than Move ends the hold, after this last event is taken too.
    if (kind != PointerInput::Kind::Move) heldPointers_.erase(pointerId);
    return true;
}

}  // namespace engine
