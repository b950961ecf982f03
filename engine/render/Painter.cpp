/*
 * Turns quads, polylines and triangles given in target pixels, y down, into SDL renderer calls.
 * DrawQuad first tries TryBlit, a plain texture copy, and otherwise goes through DrawTriangles
 * like the polylines do. DrawTriangles cuts each triangle by all the shapes on the clip stack and
 * passes the rest to Submit, which finds the texture, sets the blend mode and draws. Clear and
 * DrawThinLines go straight to the renderer, without the clip stack.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderConfig.h"
#include "engine/render/detail/TextureCache.h"

namespace engine {
namespace {

// Clamping comes first because a value above 1 would wrap round in eight bits; 0.5 becomes 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Twice the enclosed area, with a sign that tells the winding: the unit square (0,0), (1,0),
// (1,1), (0,1) gives 2, and the reverse order -2. Callers use only the sign.
float SignedArea(std::span<const Vec2> shape) {
    float area = 0;
    for (size_t i = 0; i < shape.size(); ++i) area += Cross(shape[i], shape[(i + 1) % shape.size()]);
    return area;
}

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}

// Sutherland–Hodgman against each edge of a convex shape; `poly` is replaced by the clipped polygon.
void ClipPolygon(std::vector<Vertex>& poly, std::span<const Vec2> shape) {
    // Multiplying by the winding makes the inner side of every edge positive, so shapes may be
    // given in either order.
    float orientation = SignedArea(shape) >= 0 ? 1.f : -1.f;
    std::vector<Vertex> out;
    for (size_t e = 0; e < shape.size() && !poly.empty(); ++e) {
        Vec2 a = shape[e], b = shape[(e + 1) % shape.size()];
        auto side = [&](const Vertex& v) { return orientation * Cross(b - a, v.position - a); };
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vertex& cur = poly[i];
            const Vertex& next = poly[(i + 1) % poly.size()];
            float sc = side(cur), sn = side(next);
            if (sc >= 0) out.push_back(cur);
            // The edge crosses the line here: distances 3 and -1 put the new vertex at t = 0.75,
            // with colour and uv blended to match. The signs differ, so the divisor can't be zero.
            if ((sc >= 0) != (sn >= 0)) out.push_back(Mix(cur, next, sc / (sc - sn)));
        }
        poly.swap(out);
    }
}

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

// The shape must be convex, since a point has to be on the inner side of every edge. Points
// exactly on an edge count as inside.
bool InsideConvex(std::span<const Vec2> shape, Vec2 p) {
    if (shape.size() < 3) return false;
    float orientation = SignedArea(shape) >= 0 ? 1.f : -1.f;
    for (size_t i = 0; i < shape.size(); ++i)
        if (orientation * Cross(shape[(i + 1) % shape.size()] - shape[i], p - shape[i]) < 0) return false;
    return true;
}

Painter::Painter(SDL_Renderer* renderer, detail::TextureCache& textures, Vec2 sizePixels)
    : renderer_(renderer), textures_(textures), size_(glm::max(sizePixels, Vec2(1))) {}

void Painter::Clear(const Color& color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::PushClip(std::vector<Vec2> convexShape) { clips_.push_back(std::move(convexShape)); }

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Painter::DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) {
    if (clips_.empty()) {
        Submit(bitmap, vertices, indices, blend);
        return;
    }
    std::vector<Vertex> clipped;
    std::vector<int> clippedIndices;
    std::vector<Vertex> poly;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        poly = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
        // Each shape cuts what the last one left, so nested clips show only their intersection.
        for (const auto& shape : clips_) ClipPolygon(poly, shape);
        // Nothing with an area is left of this triangle.
        if (poly.size() < 3) continue;
        int base = static_cast<int>(clipped.size());
        clipped.insert(clipped.end(), poly.begin(), poly.end());
        // A triangle cut by convex shapes stays convex, so a fan from its first corner covers it:
        // five corners give (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            clippedIndices.insert(clippedIndices.end(), {base, base + i, base + i + 1});
    }
    Submit(bitmap, clipped, clippedIndices, blend);
}

void Painter::Submit(const Bitmap* bitmap, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) {
    if (indices.empty()) return;
    SDL_Texture* texture = bitmap ? textures_.Get(*bitmap) : nullptr;
    // Without its texture a bitmap is skipped; going on would paint its triangles in flat vertex
    // colours.
    if (bitmap && !texture) return;
    std::vector<SDL_Vertex> sdl(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        sdl[i] = {{vertices[i].position.x, vertices[i].position.y}, ToSdl(vertices[i].color),
                  {vertices[i].uv.x, vertices[i].uv.y}};
    // SDL_RenderGeometry takes the blend mode from the texture when there is one, and from the
    // renderer's draw state otherwise.
    if (texture) {
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
    } else {
        // Opaque flat colour needs no blending, and SDL's software triangles without blending
        // draw straight onto the target instead of through a scratch surface per triangle.
        bool opaque = blend == BlendMode::Normal &&
                      std::all_of(sdl.begin(), sdl.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : ToSdl(blend));
    }
    SDL_RenderGeometry(renderer_, texture, sdl.data(), static_cast<int>(sdl.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

namespace {

// Where a quad lands as SDL's rotated copy sees it: an unturned destination rect, then a
// clockwise turn about its centre, the texture mirrored first if the corners are.
struct Placement {
    SDL_FRect dst;
    double degrees;
    SDL_RendererFlip flip;
};

// Near-square turns snap to the exact quarter, which SDL copies without resampling.
double SnapQuarterTurn(double degrees) {
    double quarter = std::round(degrees / 90) * 90;
    return std::abs(degrees - quarter) < renderconfig::kAngleSnapDegrees ? quarter : degrees;
}

// A placement for corners forming a rectangle (any turn, mirrored or not); none for a sheared quad.
std::optional<Placement> RectanglePlacement(const Vec2 c[4]) {
    // The corners run from bottom-left to bottom-right, top-right and top-left of the picture, so
    // both vectors follow its own axes.
    Vec2 across = c[1] - c[0], down = c[0] - c[3];
    float w = glm::length(across), h = glm::length(down);
    // The dot product over w × h is the cosine of the corner angle, so the sides may be about 0.06
    // degrees off square. An empty quad is refused as well, which also keeps the division out of
    // the test.
    if (w <= 0 || h <= 0 || std::abs(glm::dot(across, down)) > 1e-3f * w * h) return std::nullopt;
    // With y down, an unmirrored picture has across (1, 0) and down (0, 1), a cross product of 1.
    // Mirroring either axis makes it negative.
    bool mirrored = Cross(across, down) < 0;
    Vec2 facing = mirrored ? -across : across;
    double degrees = SnapQuarterTurn(glm::degrees(std::atan2(facing.y, facing.x)));
    SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A mirror turned half round is the other mirror unturned: the cheaper copy.
    if (mirrored && std::abs(std::abs(degrees) - 180) < 1e-9) {
        degrees = 0;
        flip = SDL_FLIP_VERTICAL;
    }
    Vec2 centre = (c[0] + c[2]) * 0.5f;
    return Placement{{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, degrees, flip};
}

}  // namespace

// Draws the quad as one texture copy if its shape and uvs allow. False means nothing was drawn and
// the caller must use triangles; true means the quad is dealt with.
bool Painter::TryBlit(const Bitmap& bitmap, const Vec2 c[4], const Vec2 uv[4], const Color& color, BlendMode blend) {
    // The uvs must form an unmirrored, unturned box with v growing downwards; mirroring is read
    // from the corners instead.
    bool upright = uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y &&
                   uv[1].x > uv[0].x && uv[0].y > uv[3].y;
    if (!upright) return false;
    auto placement = RectanglePlacement(c);
    if (!placement) return false;
    SDL_Texture* texture = textures_.Get(bitmap);
    // Triangles would need the same texture, so there is nothing to fall back to.
    if (!texture) return true;
    float bw = static_cast<float>(bitmap.width()), bh = static_cast<float>(bitmap.height());
    // Uvs become whole texels: u from 0.25 to 0.75 on a 64 pixel wide bitmap gives x = 16 and w =
    // 32.
    SDL_Rect src{static_cast<int>(std::lround(uv[3].x * bw)), static_cast<int>(std::lround(uv[3].y * bh)),
                 static_cast<int>(std::lround((uv[1].x - uv[0].x) * bw)),
                 static_cast<int>(std::lround((uv[0].y - uv[3].y) * bh))};
    SDL_Color k = ToSdl(color);
    const SDL_FRect& dst = placement->dst;
    // The look holds what shapes the copy's pixels, namely source, size, turn, flip, tint and
    // blend. The position is left out and passed separately.
    detail::CopyLook look{src.x, src.y, src.w, src.h, dst.w, dst.h, placement->degrees, placement->flip,
                          static_cast<uint32_t>(k.r << 24 | k.g << 16 | k.b << 8 | k.a), ToSdl(blend)};
    if (textures_.PutPrepared(bitmap, look, dst.x, dst.y)) return true;
    SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(texture, k.a);
    SDL_SetTextureBlendMode(texture, ToSdl(blend));
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, placement->degrees, nullptr, placement->flip);
    // The mods stay on the texture after the copy, so they return to neutral for its next use. The
    // blend mode needs no reset, as both drawing paths set it each time.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void Painter::DrawQuad(const Bitmap* bitmap, const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4],
                       BlendMode blend) {
    // A texture copy has a single tint and can't be cut to a clip shape, so corner colours or an
    // active clip need triangles.
    bool oneColor = colors[0] == colors[1] && colors[1] == colors[2] && colors[2] == colors[3];
    if (bitmap && oneColor && clips_.empty() && TryBlit(*bitmap, corners, uvs, colors[0], blend)) return;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], colors[i], uvs[i]};
    static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(bitmap, v, kIndices, blend);
}

void Painter::DrawPolyline(std::span<const Vec2> points, std::span<const float> widths,
                           std::span<const Color> colors, bool loop) {
    // Drop repeated points, which have no direction.
    std::vector<size_t> keep;
    // Indices are kept instead of points so that widths and colours still match. Comparing with
    // the last kept point means a run of tiny steps counts once it adds up.
    for (size_t i = 0; i < points.size(); ++i)
        if (keep.empty() || glm::distance(points[i], points[keep.back()]) > 1e-4f) keep.push_back(i);
    // A loop may repeat its first point at the end; the closing segment would then have no length
    // and no direction.
    if (loop && keep.size() > 2 && glm::distance(points[keep.front()], points[keep.back()]) <= 1e-4f) keep.pop_back();
    size_t n = keep.size();
    if (n < 2) return;
    scratch_.clear();
    scratchIndices_.clear();
    for (size_t k = 0; k < n; ++k) {
        Vec2 p = points[keep[k]];
        // The ends of an open line have one neighbour and take its direction; in a loop the
        // indices wrap round.
        bool hasPrev = loop || k > 0, hasNext = loop || k + 1 < n;
        Vec2 dPrev = hasPrev ? glm::normalize(p - points[keep[(k + n - 1) % n]]) : Vec2(0);
        Vec2 dNext = hasNext ? glm::normalize(points[keep[(k + 1) % n]] - p) : Vec2(0);
        Vec2 dir = hasPrev && hasNext ? dPrev + dNext : (hasPrev ? dPrev : dNext);
        // The two directions cancel out, and normalising a zero vector would give NaN.
        if (glm::length(dir) < 1e-6f) dir = dNext;  // a full turn back
        Vec2 normal = Perp(glm::normalize(dir));
        float half = widths[keep[k]] * 0.5f;
        if (hasPrev && hasNext) {
            // The cosine of half the turn. A mitre is longer than the line is wide: at a right
            // angle a half width of 5 becomes 5 / 0.707, about 7.07. The lower bound stops sharp
            // corners from growing into long spikes.
            float cosine = glm::dot(normal, Perp(dPrev));
            half = half / std::max(cosine, 1.f / renderconfig::kMiterLimit);
        }
        const Color& c = colors[keep[k]];
        // Point k owns the pair 2k and 2k + 1, one on each side of the line; the segment loop
        // below relies on this layout.
        scratch_.push_back({p + normal * half, c, {0, 0}});
        scratch_.push_back({p - normal * half, c, {0, 1}});
    }
    // Long segments go in short pieces: the software rasteriser scans each triangle's bounding
    // box, which for a long slanted strip is mostly empty.
    std::vector<Vertex> pieces;
    size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const Vertex *a = &scratch_[2 * s], *b = &scratch_[2 * ((s + 1) % n)];
        float length = glm::distance(points[keep[s]], points[keep[(s + 1) % n]]);
        int count = std::max(1, static_cast<int>(std::ceil(length / renderconfig::kLinePiecePixels)));
        for (int k = 0; k <= count; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(count);
            int base = static_cast<int>(pieces.size());
            // Mixing along both sides keeps the taper and the colour blend the same as in one long
            // piece.
            pieces.push_back(Mix(a[0], b[0], t));
            pieces.push_back(Mix(a[1], b[1], t));
            // Joins this pair to the one before with two triangles. The first pair of a segment
            // has no partner in it, and the indices refer to pieces, not to scratch_.
            if (k > 0) scratchIndices_.insert(scratchIndices_.end(), {base - 2, base - 1, base + 1, base - 2, base + 1, base});
        }
    }
    DrawTriangles(nullptr, pieces, scratchIndices_);
}

void Painter::DrawThinLines(std::span<const Vec2> points, const Color& color, bool loop) {
    if (points.size() < 2) return;
    std::vector<SDL_FPoint> sdl;
    for (Vec2 p : points) sdl.push_back({p.x, p.y});
    // SDL draws an open strip, so the first point is repeated to close the outline.
    if (loop) sdl.push_back(sdl.front());
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLinesF(renderer_, sdl.data(), static_cast<int>(sdl.size()));
}

}  // namespace engine
