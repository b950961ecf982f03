/*
 * Lays out rich text in canvas units and draws it as textured quads. Shape returns a cached Layout
 * and calls Build only when LayoutKey changes; Build measures the items from ParseRichText, breaks
 * them into lines and places each pen position in the rect's local space. The preferred sizes and
 * DrawGraphic both read those layouts, so measured and drawn text agree. Layout works at one pixel
 * per unit, while drawing picks glyphs at the real screen scale and shrinks or stretches them back
 * into the laid-out space.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Rounds to a whole pixel size with a lower limit, so the result can differ from the size asked
// for. Callers multiply by size / pixels to make up the difference.
int PixelSize(float size, float scale) {
    return std::max(uiconfig::kMinFontPixels, static_cast<int>(std::lround(size * scale)));
}

// 0x3000 is the ideographic space. The no-break space U+00A0 is not listed, so it stays inside its
// word.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Chinese, Japanese and Korean text breaks between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Quads collected for one bitmap. DrawGraphic reads the vertices back in groups of four, so each
// quad must add exactly four, in the order bottom-left, bottom-right, top-right, top-left.
struct Batch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void AddQuad(const Vec2 p[4], const Vec2 uv[4], const Color c[4]) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({p[i], c[i], uv[i]});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};
}  // namespace

void VertexGradient::Fields(FieldList<VertexGradient>& f) {
    f("topLeft", &VertexGradient::topLeft)("topRight", &VertexGradient::topRight)(
        "bottomLeft", &VertexGradient::bottomLeft)("bottomRight", &VertexGradient::bottomRight);
}

void Text::Fields(FieldList<Text>& f) {
    f.Inherit<Graphic>()("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)(
        "alignment", &Text::alignment)("wrap", &Text::wrap)("richText", &Text::richText)(
        "lineSpacing", &Text::lineSpacing)("characterSpacing", &Text::characterSpacing)(
        "outlineWidth", &Text::outlineWidth)("outlineColor", &Text::outlineColor)(
        "enableVertexGradient", &Text::enableVertexGradient)("colorGradient", &Text::colorGradient)(
        "spriteSheet", &Text::spriteSheet);
}

// Lists what Build's result depends on; a new field that affects layout must be added here or
// stale layouts will be shown. Colour, gradient and outline are left out because they are applied
// while drawing. The 0x1f separators keep neighbouring strings from running together, and -1
// stands for no wrapping.
std::string Text::LayoutKey(bool wrapped, const Rect& rect) const {
    std::string key = text + '\x1f' + font + '\x1f' + spriteSheet;
    for (float v : {fontSize, lineSpacing, characterSpacing, wrapped ? rect.size().x : -1.f, rect.min.x, rect.min.y,
                    rect.max.x, rect.max.y})
        key += '\x1f' + std::to_string(v);
    key += static_cast<char>('0' + static_cast<int>(alignment));
    key += richText ? 'r' : 'p';
    return key;
}

const Text::Layout& Text::Shape(bool wrapped) {
    // Wrapped and unwrapped layouts have separate slots, so measuring the width and then the
    // height does not evict one with the other. The returned reference points into the slot, and a
    // later rebuild of that slot changes what it shows.
    Layout& cache = wrapped ? wrapped_ : unwrapped_;
    auto* ui = object().world().GetSystem<UiSystem>();
    auto* rt = rectTransform();
    // Without a UiSystem or a rect, the slot is returned as it stands, possibly empty.
    if (!ui || !rt) return cache;
    Rect rect = rt->rect();
    std::string key = LayoutKey(wrapped, rect);
    if (cache.key != key) {
        cache = Build(ui->fonts(), wrapped ? rect.size().x : -1, rect);
        cache.key = std::move(key);
    }
    return cache;
}

// Works in four passes: measure each item, split the items into lines, size the lines, then place
// the items. A negative maxWidth turns wrapping off. An unknown font gives an empty layout of zero
// size.
Text::Layout Text::Build(FontLibrary& fonts, float maxWidth, const Rect& rect) const {
    Layout out;
    if (!fonts.Has(font)) return out;
    std::vector<RichItem> items = ParseRichText(text, fontSize, richText);
    const SpriteList* sheet = nullptr;
    if (!spriteSheet.empty())
        if (auto* render = object().world().GetSystem<RenderSystem>()) sheet = &render->sprites().LoadSheet(spriteSheet);

    // Advances at the reference scale (one pixel per canvas unit), so the layout does not depend
    // on the screen and a fitted rect never rewraps when the window changes size.
    std::vector<float> advance(items.size(), 0.f);
    for (size_t i = 0; i < items.size(); ++i) {
        const RichItem& it = items[i];
        if (it.spriteIndex >= 0) {
            const Sprite* s = sheet && it.spriteIndex < static_cast<int>(sheet->size()) ? (*sheet)[it.spriteIndex].get() : nullptr;
            // A sprite is as tall as the text size and keeps its proportions: a 64 by 32 sprite at
            // size 20 advances 40. One that cannot be found takes no width of its own.
            advance[i] = s ? it.size * static_cast<float>(s->rect.w) / std::max(s->rect.h, 1) : 0;
        } else if (it.codepoint != '\n') {
            int px = PixelSize(it.size, 1);
            // The previous code point is passed on only if both items have the same size. After a
            // sprite it is 0, since sprites carry no code point.
            uint32_t prev = i > 0 && items[i - 1].size == it.size ? items[i - 1].codepoint : 0;
            // Scales from the whole pixel size back to the exact one: size 12.4 is measured at 12
            // pixels and multiplied by 12.4 / 12.
            advance[i] = static_cast<float>(fonts.Advance(font, px, it.codepoint, prev)) * it.size / px;
        }
        advance[i] += it.cspace + characterSpacing;
    }

    // Greedy word wrap: a line breaks before a word that would overflow, or at "\n".
    struct Line {
        size_t begin, end;
        float width = 0;
    };
    std::vector<Line> lines{{0, 0}};
    float x = 0;
    for (size_t i = 0; i < items.size();) {
        if (items[i].codepoint == '\n') {
            lines.back().end = i;
            lines.push_back({i + 1, i + 1});
            x = 0;
            ++i;
            continue;
        }
        // Takes the next unbreakable run. A space or a CJK character is a run of one; an inline
        // sprite has code point 0, so it sticks to the word around it.
        size_t wordEnd = i + 1;
        if (!IsSpace(items[i].codepoint) && !BreaksAnywhere(items[i].codepoint))
            while (wordEnd < items.size() && items[wordEnd].codepoint != '\n' && !IsSpace(items[wordEnd].codepoint) &&
                   !BreaksAnywhere(items[wordEnd].codepoint))
                ++wordEnd;
        float wordWidth = 0;
        for (size_t k = i; k < wordEnd; ++k) wordWidth += advance[k];
        bool space = IsSpace(items[i].codepoint);
        // With a limit of 100 and x at 80, a word of 30 moves to the next line. Requiring x above
        // 0 lets a word wider than the rect stay on a line of its own instead of leaving empty
        // lines before it. Spaces never cause a break, so they hang at the end of the line. The
        // small tolerance keeps text on one line when the rect was fitted to its exact width.
        if (maxWidth >= 0 && x > 0 && !space && x + wordWidth > maxWidth + 0.01f) {
            lines.back().end = i;
            lines.push_back({i, i});
            x = 0;
        }
        // Spaces are dropped only while the line is still empty and is not the first, which
        // happens right after a "\n". Spaces at the very start of the text are kept.
        if (!(space && x == 0 && lines.size() > 1 && lines.back().begin == i)) x += wordWidth;
        else lines.back().begin = wordEnd;  // a wrapped line does not start with a space
        lines.back().end = wordEnd;
        i = wordEnd;
    }

    // Line heights from the largest size on each line; trailing spaces do not count in widths.
    std::vector<float> ascent(lines.size()), height(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        // An empty line takes the component's font size, so blank lines and empty text still have
        // height. Other lines start from 0, so a line entirely in a smaller size gets shorter.
        float size = line.begin < line.end ? 0.f : fontSize;
        for (size_t k = line.begin; k < line.end; ++k) size = std::max(size, items[k].size);
        FontMetrics m = fonts.Metrics(font, PixelSize(size, 1));
        float k = size / static_cast<float>(PixelSize(size, 1));
        ascent[l] = static_cast<float>(m.ascent) * k;
        height[l] = static_cast<float>(m.lineHeight) * k * lineSpacing;
        size_t last = line.end;
        while (last > line.begin && IsSpace(items[last - 1].codepoint)) --last;
        for (size_t k2 = line.begin; k2 < last; ++k2) line.width += advance[k2];
        out.size.x = std::max(out.size.x, line.width);
        out.size.y += height[l];
    }

    Vec2 align = AlignmentFactors(alignment);
    // Free height is shared out by align.y: 0 puts the block at the top, 1 at the bottom. In a
    // rect 100 high, text 40 high at 0.5 starts 30 below the top. If the text is taller than the
    // rect, the free height is negative and centred text spills out equally at both ends.
    float y = rect.max.y - (rect.size().y - out.size.y) * align.y;
    for (size_t l = 0; l < lines.size(); ++l) {
        float penX = rect.min.x + (rect.size().x - lines[l].width) * align.x;
        float baseline = y - ascent[l];
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            const RichItem& it = items[k];
            // The vertical offset shifts only the item; it does not change the line's height or
            // the baseline of what follows.
            out.items.push_back({it.codepoint, it.spriteIndex, it.size, {penX, baseline + it.voffset}, it.color});
            penX += advance[k];
        }
        y -= height[l];
    }
    return out;
}

// The width the text would take with breaks only at "\n", whatever the wrap setting.
float Text::preferredWidth() { return Shape(false).size.x; }

// Wraps at the rect's current width, so the width has to be settled before this height means
// anything.
float Text::preferredHeight() { return Shape(true).size.y; }

std::optional<Vec2> Text::PreferredSize() const {
    auto* self = const_cast<Text*>(this);  // measuring fills the layout cache only
    return Vec2(self->preferredWidth(), self->preferredHeight());
}

void Text::DrawGraphic(Painter& painter, const View& view, float alpha) {
    auto* ui = object().world().GetSystem<UiSystem>();
    auto* rt = rectTransform();
    if (!ui || !rt || text.empty()) return;
    const Layout& layout = Shape(wrap);
    FontLibrary& fonts = ui->fonts();
    // Screen pixels per local unit, so glyphs are fetched at the size they will appear. The
    // absolute value keeps the scale positive for mirrored objects.
    float scale = view.pixelsPerUnit * std::abs(transform().lossyScale().x);
    const glm::mat4& m = transform().localToWorldMatrix();
    auto toPixels = [&](Vec2 local) { return view.Apply(Vec2(m * Vec4(local, 0, 1))); };
    const SpriteList* sheet = nullptr;
    auto* render = object().world().GetSystem<RenderSystem>();
    if (render && !spriteSheet.empty()) sheet = &render->sprites().LoadSheet(spriteSheet);

    // Any positive width gives at least one pixel, so a thin outline does not vanish when the view
    // is small.
    int outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    // Drawn as three layers: all outlines, then all fills, then sprites. Drawing each glyph whole
    // would let its outline cover the edge of the glyph before it.
    std::map<Bitmap*, Batch> outlines, fills, sprites;
    for (const Placed& p : layout.items) {
        // A colour tag replaces the component's red, green and blue, but its alpha is multiplied
        // by the component's, so fading the component fades tagged text too.
        Color base = p.color ? Color{p.color->r, p.color->g, p.color->b, p.color->a * color.a} : color;
        base.a *= alpha;
        Color corners[4] = {base, base, base, base};
        if (enableVertexGradient) {
            const VertexGradient& g = colorGradient;
            // Reordered to match the quad corners, which start at the bottom left and run
            // anticlockwise.
            Color grad[4] = {g.bottomLeft, g.bottomRight, g.topRight, g.topLeft};
            for (int i = 0; i < 4; ++i) corners[i] = Multiply(base, grad[i]);
        }
        if (p.spriteIndex >= 0) {
            if (!sheet || p.spriteIndex >= static_cast<int>(sheet->size())) continue;
            const Sprite& s = *(*sheet)[p.spriteIndex];
            FontMetrics fm = fonts.Metrics(font, PixelSize(p.size, 1));
            float k = p.size / static_cast<float>(PixelSize(p.size, 1));
            // The sprite's bottom edge sits at the font's descent rather than on the baseline,
            // lining it up with the lower parts of letters.
            float bottom = p.pen.y - static_cast<float>(fm.descent) * k;
            float w = p.size * static_cast<float>(s.rect.w) / std::max(s.rect.h, 1);
            Vec2 quad[4] = {toPixels({p.pen.x, bottom}), toPixels({p.pen.x + w, bottom}),
                            toPixels({p.pen.x + w, bottom + p.size}), toPixels({p.pen.x, bottom + p.size})};
            Vec2 uv[4];
            s.Uvs(uv);
            // Sprites keep their own colours; only the alpha is taken over, so text colour and
            // gradient do not tint them.
            Color white{1, 1, 1, base.a};
            Color tint[4] = {white, white, white, white};
            sprites[s.bitmap.get()].AddQuad(quad, uv, tint);
            continue;
        }
        // Unlike Build, this uses the screen scale. Size 20 at scale 1.5 fetches a 30-pixel glyph,
        // and k = 20 / 30 turns a 15-pixel width back into 10 units, so the glyph fits the space
        // the layout gave it.
        int px = PixelSize(p.size, scale);
        float k = p.size / static_cast<float>(px);  // canvas units per raster pixel
        auto addGlyph = [&](const Glyph& g, std::map<Bitmap*, Batch>& into, const Color c[4]) {
            // A glyph without an atlas page has nothing to draw, but its advance already counted
            // in the layout.
            if (!g.page) return;
            float x0 = p.pen.x + static_cast<float>(g.left) * k, top = p.pen.y + static_cast<float>(g.top) * k;
            float x1 = x0 + static_cast<float>(g.rect.w) * k, bottom = top - static_cast<float>(g.rect.h) * k;
            Vec2 quad[4] = {toPixels({x0, bottom}), toPixels({x1, bottom}), toPixels({x1, top}), toPixels({x0, top})};
            float n = static_cast<float>(uiconfig::kGlyphAtlasSize);
            float u0 = g.rect.x / n, u1 = (g.rect.x + g.rect.w) / n, v0 = g.rect.y / n, v1 = (g.rect.y + g.rect.h) / n;
            // Atlas rows run downwards while canvas y runs up, so the bottom corners take the
            // larger v.
            Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            into[g.page].AddQuad(quad, uv, c);
        };
        if (outlinePx > 0) {
            // Multiplying by the text's alpha makes the outline fade together with the fill.
            Color o{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * base.a};
            Color oc[4] = {o, o, o, o};
            addGlyph(fonts.GetGlyph(font, px, outlinePx, p.codepoint), outlines, oc);
        }
        addGlyph(fonts.GetGlyph(font, px, 0, p.codepoint), fills, corners);
    }
    // Quad by quad: upright one-coloured glyphs take the renderer's blit path, far cheaper on
    // the software renderer than triangles.
    for (auto* batches : {&outlines, &fills, &sprites})
        for (auto& [page, batch] : *batches)
            for (size_t v = 0; v + 3 < batch.vertices.size(); v += 4) {
                const Vertex* q = &batch.vertices[v];
                Vec2 corners[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
                Vec2 uvs[4] = {q[0].uv, q[1].uv, q[2].uv, q[3].uv};
                Color colors[4] = {q[0].color, q[1].color, q[2].color, q[3].color};
                painter.DrawQuad(page, corners, uvs, colors);
            }
}

}  // namespace engine
