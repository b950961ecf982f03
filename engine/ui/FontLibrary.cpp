/*
 * Opens fonts through SDL_ttf, measures their glyphs and rasterises them on first use into shared
 * atlas pages. Requests by name, pixel size and outline go through FaceFor, which keeps a main
 * font and a CJK fallback together; FontFor then picks one of the two for a codepoint. GetGlyph
 * stores what Rasterise returns, empty results included, so a key is worked out once. Rasterise
 * fills the last page row by row, with one packing position shared by all fonts and sizes.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/UiConfig.h"

namespace engine {
namespace {
constexpr int kPagePadding = 1;  // transparent pixels between glyphs, so linear filtering does not bleed

// The smallest rect holding every visible pixel: SDL_ttf pads a glyph to the full line height,
// and drawing those empty pixels costs as much as visible ones.
SDL_Rect VisibleRect(const SDL_Surface& s) {
    // The scan below reads 32-bit pixels and tests their alpha, so a surface in another format
    // counts as wholly visible.
    if (s.format->BytesPerPixel != 4 || !s.format->Amask) return {0, 0, s.w, s.h};
    // The bounds start inside out: the first visible pixel sets all four, and maxX stays -1 if
    // there is none.
    int minX = s.w, minY = s.h, maxX = -1, maxY = -1;
    for (int y = 0; y < s.h; ++y) {
        // The pitch is in bytes, so the row offset is added before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if (!(row[x] & s.format->Amask)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = y;
        }
    }
    if (maxX < 0) return {0, 0, 0, 0};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

struct FontFile {
    std::string path;
    int index = 0;
    const char* package = nullptr;  // the Debian package that installs it
};

// Known names map to the system fonts scripts/deps.sh installs; anything else is a content path.
FontFile MainFile(const std::string& font) {
    if (font == "DejaVu Sans") return {uiconfig::kDejaVuSans, 0, "fonts-dejavu-core"};
    if (font == "DejaVu Sans Bold") return {uiconfig::kDejaVuSansBold, 0, "fonts-dejavu-core"};
    auto resolved = Assets::Resolve(font);
    // An unresolved name is passed on as it is, so the failure is logged with that name as its
    // path.
    return {resolved ? resolved->string() : font, 0, nullptr};
}

FontFile FallbackFile(const std::string& font) {
    bool bold = font.find("Bold") != std::string::npos;
    return {bold ? uiconfig::kCjkFontBold : uiconfig::kCjkFont, uiconfig::kCjkFaceIndex, "fonts-noto-cjk"};
}
}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) LogError("UI", "SDL_ttf start failed: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, face] : faces_) {
        if (face.main) TTF_CloseFont(face.main);
        if (face.fallback) TTF_CloseFont(face.fallback);
    }
    TTF_Quit();
}

TTF_Font* FontLibrary::Open(const std::string& file, int index, int pixelSize, int outline, const std::string& forName) {
    // A path that failed once returns at once, without another try or log line.
    if (missing_.count(file)) return nullptr;
    TTF_Font* f = std::filesystem::exists(file) ? TTF_OpenFontIndex(file.c_str(), pixelSize, index) : nullptr;
    if (!f) {
        missing_.insert(file);
        LogError("UI", "font '", forName, "' cannot be opened at ", file, ": ",
                 std::filesystem::exists(file) ? TTF_GetError() : "no such file");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    return f;
}

FontLibrary::Face* FontLibrary::FaceFor(const std::string& font, int pixelSize, int outline) {
    // Sizes below the minimum share the minimum size's entry.
    pixelSize = std::max(pixelSize, uiconfig::kMinFontPixels);
    auto key = std::make_tuple(font, pixelSize, outline);
    auto it = faces_.find(key);
    // An entry whose main font failed stays in the map and keeps answering null, even if its
    // fallback opened.
    if (it != faces_.end()) return it->second.main ? &it->second : nullptr;
    Face& face = faces_[key];
    FontFile main = MainFile(font), fallback = FallbackFile(font);
    face.main = Open(main.path, main.index, pixelSize, outline, font);
    // missing_ holds font names and the word "fallback" beside file paths, so an install hint is
    // logged once although each size and outline makes a new face.
    if (!face.main && main.package && missing_.insert(font).second)
        LogError("UI", "install ", main.package, " (scripts/deps.sh) for the font '", font, "'");
    face.fallback = Open(fallback.path, fallback.index, pixelSize, outline, "CJK fallback");
    if (!face.fallback && missing_.insert("fallback").second)
        LogError("UI", "install ", fallback.package, " (scripts/deps.sh) for Chinese text");
    return face.main ? &face : nullptr;
}

TTF_Font* FontLibrary::FontFor(Face& face, uint32_t codepoint) const {
    // The fallback is used only for a glyph the main font lacks and the fallback has; if neither
    // has it, the main font stands.
    if (face.fallback && !TTF_GlyphIsProvided32(face.main, codepoint) && TTF_GlyphIsProvided32(face.fallback, codepoint))
        return face.fallback;
    return face.main;
}

// The check opens and keeps a real face, so asking for an absent font also logs it.
bool FontLibrary::Has(const std::string& font) { return FaceFor(font, 16, 0) != nullptr; }

FontMetrics FontLibrary::Metrics(const std::string& font, int pixelSize) {
    Face* face = FaceFor(font, pixelSize, 0);
    if (!face) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is flipped to
    // make it a distance.
    return {TTF_FontAscent(face->main), -TTF_FontDescent(face->main), TTF_FontLineSkip(face->main)};
}

int FontLibrary::Advance(const std::string& font, int pixelSize, uint32_t codepoint, uint32_t previous) {
    Face* face = FaceFor(font, pixelSize, 0);
    if (!face) return 0;
    TTF_Font* f = FontFor(*face, codepoint);
    int advance = 0;
    TTF_GlyphMetrics32(f, codepoint, nullptr, nullptr, nullptr, nullptr, &advance);
    // Kerning is defined within one font, so a pair split between main and fallback gets none, nor
    // does a glyph with previous 0.
    if (previous && f == FontFor(*face, previous)) advance += TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint);
    return advance;
}

const Glyph& FontLibrary::GetGlyph(const std::string& font, int pixelSize, int outline, uint32_t codepoint) {
    // Clamped before the key is built, as in FaceFor, so sizes below the minimum do not store
    // duplicate glyphs.
    pixelSize = std::max(pixelSize, uiconfig::kMinFontPixels);
    auto key = std::make_tuple(font, pixelSize, outline, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Face* face = FaceFor(font, pixelSize, outline);
    return glyphs_[key] = face ? Rasterise(*face, outline, codepoint) : Glyph{};
}

Glyph FontLibrary::Rasterise(Face& face, int outline, uint32_t codepoint) {
    // Plain, ideographic and no-break spaces have no pixels to store; their width comes from
    // Advance.
    if (codepoint == ' ' || codepoint == 0x3000 || codepoint == 0xA0) return {};
    TTF_Font* f = FontFor(face, codepoint);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    ++rasterised_;
    int minX = 0;
    TTF_GlyphMetrics32(f, codepoint, &minX, nullptr, nullptr, nullptr, nullptr);
    SDL_Rect visible = VisibleRect(*s);
    if (visible.w == 0) {
        SDL_FreeSurface(s);
        return {};
    }
    const int n = uiconfig::kGlyphAtlasSize;
    // A glyph larger than a page is cropped at its right and bottom to fit inside the padding.
    int w = std::min(visible.w, n - 2 * kPagePadding), h = std::min(visible.h, n - 2 * kPagePadding);
    // A glyph too wide for the rest of the row starts a new one under the tallest glyph so far: a
    // row at 1 with height 20 is followed by one at 22.
    if (pages_.empty() || shelfX_ + w + kPagePadding > n) {
        shelfX_ = kPagePadding;
        shelfY_ += shelfHeight_ + kPagePadding;
        shelfHeight_ = 0;
    }
    // With no room below, a new page starts and the earlier ones get no more glyphs. For the first
    // page this also overrides the row position set just above.
    if (pages_.empty() || shelfY_ + h + kPagePadding > n) {
        pages_.push_back(Bitmap::Create(n, n));
        shelfX_ = shelfY_ = kPagePadding;
        shelfHeight_ = 0;
    }
    Bitmap& page = *pages_.back();
    SDL_Rect dst{shelfX_, shelfY_, w, h};
    // Without blending, the blit copies colour and alpha unchanged instead of mixing them with the
    // page.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect src{visible.x, visible.y, w, h};
    SDL_BlitSurface(s, &src, page.surface(), &dst);
    page.MarkChanged();
    SDL_FreeSurface(s);
    Glyph g;
    // The glyph points at the bitmap itself, not at its slot in pages_, so adding pages leaves it
    // valid.
    g.page = &page;
    g.rect = {dst.x, dst.y, w, h};
    // SDL_ttf draws a lone glyph with its pen at x = max(0, -minX) and the line's top at y = 0.
    // An outlined font reports an ascent 2 × outline taller and draws its outline to the right
    // and below the plain glyph's place; these offsets centre it on the plain glyph.
    g.left = -std::max(0, -minX) - outline + visible.x;
    // With a plain ascent of 20 and outline 2, SDL_ttf reports 24; three empty rows above the
    // glyph then give 24 - 2 - 3 = 19.
    g.top = TTF_FontAscent(f) - outline - visible.y;
    shelfX_ += w + kPagePadding;
    // The row height follows the tallest glyph, so the next row clears them all.
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

}  // namespace engine
