#pragma once
// How the console looks in a window. While its overlay is open: a translucent panel over the
// top of the screen with the latest output (each command line and its answer, wrapped, newest
// at the bottom) above the line being typed and its caret. A DrawSource apart from the Console
// (which is added with the services, before the renderer), so the app adds it after every
// other screen and it lies over the UI and the ad.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/sdk/ScreenText.h"

namespace engine {

class Console;

class ConsoleOverlay : public System, public DrawSource {
public:
    /// `console` must outlive the overlay (both belong to the same World).
    explicit ConsoleOverlay(const Console& console) : console_(console) {}

    /// Draws the panel while the console's overlay is open.
    void Draw(Painter& painter);

    bool DrawsRenderer(const Renderer&) const override { return false; }
    void CollectForCamera(const Camera&, std::vector<DrawItem>&) override {}
    void DrawOverlay(Painter& painter) override { Draw(painter); }

private:
    const Console& console_;
    ScreenText output_{"Console output"};
    ScreenText input_{"Console input"};
};

}  // namespace engine
