/*
 * Works out texture coordinates and outlines from a sprite's pixel rectangle, checks sheet
 * definitions, and resolves authored sprite references. Hull and SpriteRef::shared fill mutable
 * caches from const methods, so two threads must not make the first call on the same object at
 * once.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderConfig.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"

namespace engine {

// A 50 by 20 rect at (100, 0) in a 200 by 100 bitmap gives u from 0.5 to 0.75 and v from 0 to 0.2,
// so the bottom-left corner is (0.5, 0.2).
void Sprite::Uvs(Vec2 out[4]) const {
    float bw = bitmap ? static_cast<float>(bitmap->width()) : 1.f;
    float bh = bitmap ? static_cast<float>(bitmap->height()) : 1.f;
    float u0 = rect.x / bw, u1 = (rect.x + rect.w) / bw;
    float v0 = rect.y / bh, v1 = (rect.y + rect.h) / bh;  // v0 is the top row
    out[0] = {u0, v1};
    out[1] = {u1, v1};
    out[2] = {u1, v0};
    out[3] = {u0, v0};
}

namespace {
// Positive when o, a, b turn left with y up, negative when they turn right, zero when they lie on
// one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; counter-clockwise, no collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Neighbouring rows often share corners; repeats go first so that the size test counts
    // distinct points.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Walks back for the upper chain. The bound t stops it from popping points of the finished
    // lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so that last entry is dropped.
    h.resize(k - 1);
    return h;
}
}  // namespace

const std::vector<Vec2>& Sprite::Hull() const {
    if (!hull_.empty()) return hull_;
    std::vector<Vec2> edge;  // the outer corners of the first and last opaque pixel of each row
    if (bitmap && rect.w > 0 && rect.h > 0) {
        // The two ends of a row are enough, because whatever lies between them is inside the hull
        // anyway.
        for (int y = 0; y < rect.h; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < rect.w; ++x)
                if (bitmap->AlphaAt(rect.x + x, rect.y + y) >= renderconfig::kMaskAlphaCutoff) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first < 0) continue;
            // In a 4 by 2 rect, row 0 with opaque pixels 1 to 2 gives top 1, bottom 0.5, l 0.25
            // and r 0.75.
            float top = 1 - static_cast<float>(y) / rect.h, bottom = 1 - static_cast<float>(y + 1) / rect.h;
            float l = static_cast<float>(first) / rect.w, r = static_cast<float>(last + 1) / rect.w;
            edge.insert(edge.end(), {{l, top}, {l, bottom}, {r, top}, {r, bottom}});
        }
    }
    hull_ = ConvexHull(std::move(edge));
    // The fallback also keeps hull_ from staying empty, which would repeat the pixel scan on each
    // call.
    if (hull_.size() < 3) hull_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return hull_;
}

void SpriteSheetEntry::Fields(FieldList<SpriteSheetEntry>& f) {
    f("name", &SpriteSheetEntry::name)("image", &SpriteSheetEntry::image)("rect", &SpriteSheetEntry::rect)(
        "pivot", &SpriteSheetEntry::pivot);
}

void SpriteSheetDef::Fields(FieldList<SpriteSheetDef>& f) {
    f("image", &SpriteSheetDef::image)("pixelsPerUnit", &SpriteSheetDef::pixelsPerUnit)(
        "rasterScale", &SpriteSheetDef::rasterScale)("sprites", &SpriteSheetDef::sprites);
}

void SpriteSheetDef::Validate(ReadContext& ctx) const {
    if (pixelsPerUnit <= 0) {
        PathStep s(ctx, "pixelsPerUnit");
        ctx.Fail("must be positive");
    }
    if (rasterScale <= 0 || rasterScale > renderconfig::kMaxRasterScale) {
        PathStep s(ctx, "rasterScale");
        ctx.Fail("must be above 0 and at most " + std::to_string(static_cast<int>(renderconfig::kMaxRasterScale)));
    }
    PathStep list(ctx, "sprites");
    for (size_t i = 0; i < sprites.size(); ++i) {
        PathStep item(ctx, std::to_string(i));
        const auto& e = sprites[i];
        if (e.name.empty()) ctx.Fail("a sprite needs a name");
        if (e.image.empty() && image.empty()) ctx.Fail("no image: give the sheet or the sprite an \"image\"");
        const std::string& file = e.image.empty() ? image : e.image;
        if (!Assets::Exists(file)) ctx.Fail("no image file '" + file + "'");
        if (!e.rect.empty() && (e.rect.size() != 4 || e.rect[2] <= 0 || e.rect[3] <= 0))
            ctx.Fail("rect must be [x, y, width, height] with a positive size");
        // Compares with earlier entries only, so the error path points at the later of two equal
        // names.
        for (size_t j = 0; j < i; ++j)
            if (sprites[j].name == e.name) ctx.Fail("duplicate sprite name '" + e.name + "'");
    }
}

SpriteRef::SpriteRef(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

// Once a sprite is held, the library is not asked again until Read clears it. A failed load leaves
// sprite_ null, so the next call tries again.
std::shared_ptr<const Sprite> SpriteRef::shared() const {
    if (!sprite_ && !path_.empty() && World::HasCurrent())
        if (auto* render = World::Current().GetSystem<RenderSystem>()) sprite_ = render->sprites().Load(path_);
    return sprite_;
}

// The raw pointer outlives the temporary because sprite_ keeps a share; hold shared() instead if
// this reference may be reread or destroyed meanwhile.
const Sprite* SpriteRef::Get() const { return shared().get(); }

void SpriteRef::Read(const Json& j, ReadContext& ctx) {
    // The held sprite belongs to the old path and would otherwise hide the new one, since shared()
    // loads only when it is null.
    sprite_.reset();
    if (j.is_null()) {
        path_.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sprite path (\"sprites/x.svg\", \"sheet.json#name\" or \"builtin/square\")");
    path_ = j.get<std::string>();
    if (!path_.empty()) SpriteLibrary::CheckPath(path_, ctx);
}

}  // namespace engine
