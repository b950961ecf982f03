#pragma once
// The ad stand-in's placeholder look in a window or a screenshot. While an ad is on screen it
// covers everything: a dark backdrop, a card in the ad kind's colour (interstitial blue,
// rewarded gold), a countdown bar along the card's foot that empties as the ad runs, and a
// close box at the card's top-right corner. A visible banner is a strip along its edge in its
// background colour. No text: text belongs to the UI toolkit.
//
// It draws as a DrawSource overlay: add it to the World after the UI so it lies on top.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdService.h"

namespace engine {

class AdScreen : public System, public DrawSource {
public:
    /// `ads` must outlive the screen (both belong to the same World).
    explicit AdScreen(AdService& ads) : ads_(ads) {}

    /// Draws the ad on screen, if any, and the visible banners over everything drawn so far.
    void Draw(Painter& painter) const;
    /// A finger or mouse press at `pixel` on a screen of `screenSize` pixels: on the close box
    /// it closes the ad, elsewhere it clicks it (both take effect next frame). False, doing
    /// nothing, when no ad is on screen, so the press belongs to the game.
    bool PressAt(Vec2 pixel, Vec2 screenSize);

    bool DrawsRenderer(const Renderer&) const override { return false; }
    void CollectForCamera(const Camera&, std::vector<DrawItem>&) override {}
    void DrawOverlay(Painter& painter) override { Draw(painter); }

private:
    AdService& ads_;
};

}  // namespace engine
