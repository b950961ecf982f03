#pragma once
// A sprite is a rectangle of a bitmap with a pivot and a scale (bitmap pixels per world unit).
// Sprites come from image files (PNG, SVG), from sprite sheets (a JSON list of named sprites)
// or are generated in code. Authored as a SpriteRef:
//   "sprites/arm.svg"              the whole image, 100 pixels per unit, pivot at the centre
//   "sprites/eyes.json#Damage0"    the sprite named Damage0 of that sheet
//   "builtin/square", "builtin/circle"   white shapes one unit across, for tinting
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace engine {

class Bitmap;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Bitmap> bitmap;
    PixelRect rect;               // in bitmap pixels, y down
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of the rect, y up
    float pixelsPerUnit = 100;    // bitmap pixels per world unit
    /// Size in world units.
    Vec2 size() const { return Vec2(rect.w, rect.h) / pixelsPerUnit; }
    /// Texture coordinates (0..1 of the bitmap) of the rect's corners: bottom-left, bottom-right,
    /// top-right, top-left.
    void Uvs(Vec2 out[4]) const;
    /// The convex hull of the rect's opaque pixels, as 0..1 of the rect (y up), counter-clockwise.
    /// Computed once; a fully transparent sprite gives the whole rect.
    const std::vector<Vec2>& Hull() const;

private:
    mutable std::vector<Vec2> hull_;
};

/// One entry of a sprite sheet file.
struct SpriteSheetEntry {
    std::string name;
    std::string image;                  // content path of a PNG or SVG; the sheet's `image` when empty
    std::vector<int> rect;              // [x, y, w, h] in image pixels (before rasterScale); whole image when empty
    Vec2 pivot{0.5f, 0.5f};
    static void Fields(FieldList<SpriteSheetEntry>& f);
};

/// A sprite sheet file: {"image": "...", "pixelsPerUnit": 100, "rasterScale": 1, "sprites": [...]}.
/// rasterScale rasterises SVG images larger (sharper when drawn big) without changing world sizes.
struct SpriteSheetDef {
    std::string image;
    float pixelsPerUnit = 100;
    float rasterScale = 1;
    std::vector<SpriteSheetEntry> sprites;
    static void Fields(FieldList<SpriteSheetDef>& f);
    /// Checks names, rects and scales; throws ContentError naming the entry.
    void Validate(ReadContext& ctx) const;
};

/// An authored reference to a sprite (see the forms above). Loaded on first use through the
/// current World's RenderSystem; reads as null when the world has none.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string path) : path_(std::move(path)) {}
    explicit SpriteRef(std::shared_ptr<const Sprite> sprite);
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty() && !sprite_; }
    /// The sprite, or nullptr (empty, unloadable, or no RenderSystem in the current world).
    const Sprite* Get() const;
    std::shared_ptr<const Sprite> shared() const;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return path_; }
    bool operator==(const SpriteRef& o) const { return path_ == o.path_ && Get() == o.Get(); }

private:
    std::string path_;
    mutable std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
