#pragma once
// A TrueType text in its rect: rich-text tags (see RichText.h), word wrap, alignment, line
// spacing, an outline, a four-corner colour gradient applied to every character (as vertex
// colours), and inline sprites from a sprite sheet. The layout is computed in canvas units and
// kept until something that shapes it changes; glyphs are rasterised at the pixel size they are
// drawn at and cached by the UiSystem's FontLibrary, so an unchanged text rasterises nothing.
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiConfig.h"

namespace engine {

class FontLibrary;

struct VertexGradient {
    Color topLeft = Color::White(), topRight = Color::White();
    Color bottomLeft = Color::White(), bottomRight = Color::White();
    static void Fields(FieldList<VertexGradient>& f);
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = uiconfig::kDefaultFont;  // a known name, or a content path to a .ttf/.otf
    float fontSize = 36;                       // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;       // multiplier of the font's line height
    float characterSpacing = 0;  // extra advance per character, canvas units
    float outlineWidth = 0;      // canvas units; 0 for none
    Color outlineColor = Color::Black();
    bool enableVertexGradient = false;
    VertexGradient colorGradient;
    std::string spriteSheet;     // content path of the sheet <sprite index=N> draws from
    static void Fields(FieldList<Text>& f);

    void SetText(std::string value) { text = std::move(value); }
    /// Width of the longest line without wrapping, canvas units.
    float preferredWidth();
    /// Height of all lines wrapped at the rect's width, canvas units.
    float preferredHeight();
    std::optional<Vec2> PreferredSize() const override;
    void DrawGraphic(Painter& painter, const View& view, float alpha) override;

private:
    struct Placed {
        uint32_t codepoint;
        int spriteIndex;
        float size;
        Vec2 pen;  // baseline start, rect-local canvas units
        std::optional<Color> color;
    };
    struct Layout {
        std::string key;
        std::vector<Placed> items;
        Vec2 size{0};
    };
    const Layout& Shape(bool wrapped);
    Layout Build(FontLibrary& fonts, float maxWidth, const Rect& rect) const;
    std::string LayoutKey(bool wrapped, const Rect& rect) const;

    Layout wrapped_, unwrapped_;
};

}  // namespace engine
