#pragma once
// Drawing onto the render target in pixels (origin top-left, y down): triangles with vertex
// colours and an optional bitmap, quads, thick polylines and thin lines, all clipped to a stack
// of convex shapes. Masks are shapes on that stack: clipping geometry works on every SDL renderer,
// the software one included, where stencil-like custom blend modes do not exist.
#include <span>
#include <vector>

#include "engine/base/Math.h"

struct SDL_Renderer;

namespace engine {

class Bitmap;
namespace detail {
class TextureCache;
}

/// Maps world or canvas points to target pixels.
struct View {
    glm::mat3 toPixels{1};     // affine, column-major
    float pixelsPerUnit = 1;   // how many target pixels one unit spans, for widths and raster sizes
    Vec2 Apply(Vec2 p) const {
        Vec3 r = toPixels * Vec3(p, 1);
        return {r.x, r.y};
    }
};

struct Vertex {
    Vec2 position;  // target pixels
    Color color;
    Vec2 uv;        // 0..1 of the bitmap
};

enum class BlendMode { Normal, Additive };

class Painter {
public:
    Painter(SDL_Renderer* renderer, detail::TextureCache& textures, Vec2 sizePixels);
    SDL_Renderer* sdl() const { return renderer_; }
    /// Size of the target in pixels (each at least 1).
    Vec2 size() const { return size_; }

    /// Fills the whole target (ignores the clip stack).
    void Clear(const Color& color);
    /// Triangles, three indices each; textured with `bitmap` when given, else flat colours.
    void DrawTriangles(const Bitmap* bitmap, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend = BlendMode::Normal);
    /// A quad with corners in order bottom-left, bottom-right, top-right, top-left (as seen when
    /// unrotated). One-coloured, unclipped textured rectangles, turned or mirrored too, take SDL's
    /// copy path.
    void DrawQuad(const Bitmap* bitmap, const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4],
                  BlendMode blend = BlendMode::Normal);
    /// A thick line through `points` with mitred joins; widths and colours per point.
    void DrawPolyline(std::span<const Vec2> points, std::span<const float> widths, std::span<const Color> colors,
                      bool loop);
    /// One-pixel lines through `points` (debug drawing).
    void DrawThinLines(std::span<const Vec2> points, const Color& color, bool loop);

    /// Clips later drawing to this convex shape as well (pixels, any winding), until PopClip.
    void PushClip(std::vector<Vec2> convexShape);
    void PopClip();
    /// The shapes clipping now, innermost last.
    const std::vector<std::vector<Vec2>>& clips() const { return clips_; }

private:
    void Submit(const Bitmap* bitmap, std::span<const Vertex> vertices, std::span<const int> indices, BlendMode blend);
    bool TryBlit(const Bitmap& bitmap, const Vec2 corners[4], const Vec2 uvs[4], const Color& color, BlendMode blend);

    SDL_Renderer* renderer_;
    detail::TextureCache& textures_;
    Vec2 size_;
    std::vector<std::vector<Vec2>> clips_;
    std::vector<Vertex> scratch_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine

namespace engine {
/// Whether `p` lies inside (or on) the convex shape, of either winding.
bool InsideConvex(std::span<const Vec2> shape, Vec2 p);
}  // namespace engine
