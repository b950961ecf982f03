#pragma once
// The ad stand-in's placeholder look in a window or a screenshot. While an ad is on screen it
// covers everything: a dark backdrop, a card in the ad kind's colour (interstitial blue,
// rewarded gold) naming the kind, a countdown bar along the card's foot that empties as the ad
// runs, and a "Close" box at the card's top-right corner. A visible banner is a strip along its
// edge in its background colour. The mediation debugger, once shown, is a panel of its state
// lines over all of that until a press closes it. The close key (Escape) does what the close
// box does, so a keyboard player can leave the ad too.
//
// It draws as a DrawSource overlay: add it to the World after the UI so it lies on top, and
// offer it every pointer event before the UI (TakePointer).
#include <set>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/ScreenText.h"

namespace engine {

class AdScreen : public System, public DrawSource {
public:
    /// `ads` and `input` (optional: no keys without it) must outlive the screen; add the
    /// screen after the input system, so its Input phase sees this frame's keys.
    explicit AdScreen(AdService& ads, const InputSystem* input = nullptr) : ads_(ads), input_(input) {}

    /// The close key closes the debugger panel when open, else the ad on screen (next frame).
    void Input() override;

    /// Draws the banners, the ad on screen if any, and the debugger panel if open, over
    /// everything drawn so far.
    void Draw(Painter& painter);
    /// A finger or mouse press at `pixel` (target pixels, y down) on a screen of `screenSize`
    /// pixels: it closes the debugger panel when open; else, on the close box it closes the
    /// ad, elsewhere it clicks it (both take effect next frame). False, doing nothing, when
    /// neither is on screen, so the press belongs to the game.
    bool PressAt(Vec2 pixel, Vec2 screenSize);
    /// Whether a pointer event is the screen's rather than the game's: a press PressAt takes,
    /// and every later event of that pointer until it lifts, so the game never sees half a press.
    bool TakePointer(PointerInput::Kind kind, int pointerId, Vec2 pixel, Vec2 screenSize);

    bool DrawsRenderer(const Renderer&) const override { return false; }
    void CollectForCamera(const Camera&, std::vector<DrawItem>&) override {}
    void DrawOverlay(Painter& painter) override { Draw(painter); }

private:
    void DrawAd(Painter& painter, const AdOnScreen& ad);
    void DrawDebugger(Painter& painter);

    AdService& ads_;
    const InputSystem* input_;
    std::set<int> heldPointers_;  // pressed on the screen and not yet lifted
    ScreenText cardText_{"Ad card text"};
    ScreenText closeText_{"Ad close text"};
    ScreenText debuggerText_{"Mediation debugger text"};
};

}  // namespace engine
