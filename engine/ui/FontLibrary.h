#pragma once
// TrueType fonts through SDL2_ttf and a glyph atlas: each glyph is rasterised once per font,
// pixel size and outline width, in white, into shared atlas pages, and tinted when drawn. So an
// unchanged text, or a colour change, rasterises nothing. Glyphs a font lacks come from the CJK
// fallback face (Chinese text in a Latin font). Owned by the UiSystem.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Bitmap;

/// One rasterised glyph: where it sits in an atlas page and how it sits on the pen.
struct Glyph {
    Bitmap* page = nullptr;  // nullptr for blank glyphs (spaces)
    PixelRect rect;          // in the page
    int left = 0;            // pixels from the pen to the bitmap's left edge
    int top = 0;             // pixels from the baseline up to the bitmap's top edge
};

/// Metrics of one font at one pixel size.
struct FontMetrics {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below it (positive)
    int lineHeight = 0;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Whether `font` (a known name such as "DejaVu Sans", or a content path to a .ttf/.otf)
    /// can be opened. A missing font is logged once, naming the file and the package.
    bool Has(const std::string& font);
    FontMetrics Metrics(const std::string& font, int pixelSize);
    /// Pen advance in pixels, kerning with `previous` (0 for none) included.
    int Advance(const std::string& font, int pixelSize, uint32_t codepoint, uint32_t previous);
    /// The glyph's raster (made on first use). `outline` in pixels; 0 for the plain glyph.
    const Glyph& GetGlyph(const std::string& font, int pixelSize, int outline, uint32_t codepoint);
    /// Glyphs rasterised since the library was made (the cache's misses).
    uint64_t glyphsRasterised() const { return rasterised_; }

private:
    struct Face {
        TTF_Font* main = nullptr;
        TTF_Font* fallback = nullptr;
    };
    Face* FaceFor(const std::string& font, int pixelSize, int outline);
    TTF_Font* FontFor(Face& face, uint32_t codepoint) const;
    TTF_Font* Open(const std::string& file, int index, int pixelSize, int outline, const std::string& forName);
    Glyph Rasterise(Face& face, int outline, uint32_t codepoint);

    std::map<std::tuple<std::string, int, int>, Face> faces_;
    std::map<std::tuple<std::string, int, int, uint32_t>, Glyph> glyphs_;
    std::vector<std::shared_ptr<Bitmap>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::set<std::string> missing_;
    uint64_t rasterised_ = 0;
};

}  // namespace engine
