#pragma once
// Plain text and flat boxes drawn straight in render-target pixels (origin top-left, y down),
// for the stand-ins' own screens (the ad card, the mediation debugger, the console overlay),
// which draw over every canvas and so cannot live on one. The text is the UI toolkit's: a
// hidden, inactive Text kept across scene loads does the layout, wrapping and glyph caching,
// and is drawn through a view that maps its rect onto the box. Needs a UiSystem in the World
// (it owns the fonts); without one no text is drawn.
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/ui/Alignment.h"

namespace engine {

class Painter;
class Text;

/// An axis-aligned box in target pixels.
struct PixelBox {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

/// The text size of the stand-ins' panels on a screen of `screen` pixels, in pixels.
float ScreenTextPixels(Vec2 screen);

/// Fills `box` with one colour (alpha blends over what is drawn).
void FillBox(Painter& painter, const PixelBox& box, const Color& color);

struct TextStyle {
    float pixelSize = 16;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;  // at the box's width; lines beyond the box are clipped away
};

class ScreenText {
public:
    /// `name` names the hidden object holding the Text, made in the current World on first use.
    explicit ScreenText(std::string name) : name_(std::move(name)) {}

    /// Draws `text` (literal: markup stays as typed) inside `box`, clipped to it, and returns
    /// the pixels its longest line spans unwrapped (0 when nothing could be drawn).
    float Draw(Painter& painter, const std::string& text, const PixelBox& box, const TextStyle& style);

private:
    Text* Prepare(const std::string& text, Vec2 boxSize, const TextStyle& style);

    std::string name_;
    Handle<Text> text_;
};

}  // namespace engine
