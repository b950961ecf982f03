/*
 * Turns sprite paths into shared Sprite objects and keeps them by path. Load looks in the cache
 * first, then tries built-in shapes, generated names, sheet entries and whole images, in that
 * order. AddGenerated writes to the same cache, so it has to run before Load can find a generated
 * name. Bitmaps and sheets have caches of their own, which lets the sprites of a sheet share one
 * bitmap.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderConfig.h"

namespace engine {
namespace {
constexpr std::string_view kBuiltinPrefix = "builtin/";
constexpr std::string_view kGeneratedPrefix = "generated/";
constexpr std::string_view kBuiltinNames[] = {"square", "circle"};

bool IsBuiltin(std::string_view name) {
    return std::find(std::begin(kBuiltinNames), std::end(kBuiltinNames), name) != std::end(kBuiltinNames);
}

// White pixels with alpha = coverage; the circle is anti-aliased over one pixel.
std::shared_ptr<Bitmap> BuiltinBitmap(std::string_view name) {
    const int n = renderconfig::kBuiltinSpriteSize;
    auto bitmap = Bitmap::Create(n, n);
    SDL_Surface* s = bitmap->surface();
    for (int y = 0; y < n; ++y) {
        // Rows are reached through the pitch, since a surface may pad them beyond n * 4 bytes.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < n; ++x) {
            float coverage = 1;
            if (name == "circle") {
                float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
                // A pixel centre exactly on the radius gets coverage 0.5; half a pixel further in
                // it reaches 1, half a pixel further out 0.
                coverage = std::clamp(n / 2.f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
            }
            uint8_t* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return bitmap;
}

std::shared_ptr<Sprite> WholeSprite(std::string name, std::shared_ptr<Bitmap> bitmap, float ppu, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size must be read before the next line moves the bitmap away and leaves the pointer
    // null.
    sprite->rect = {0, 0, bitmap->width(), bitmap->height()};
    sprite->bitmap = std::move(bitmap);
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = pivot;
    return sprite;
}

// "sprites/arm.v2.svg" gives "arm.v2"; a name without a dot is kept whole.
std::string NameOfFile(std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(base.substr(0, base.find_last_of('.')));
}
}  // namespace

void SpriteLibrary::CheckPath(const std::string& path, ReadContext& ctx) {
    if (path.starts_with(kGeneratedPrefix)) return;  // made at run time
    if (path.starts_with(kBuiltinPrefix)) {
        if (!IsBuiltin(std::string_view(path).substr(kBuiltinPrefix.size())))
            ctx.Fail("unknown built-in sprite '" + path + "' (expected builtin/square or builtin/circle)");
        return;
    }
    // Without a '#', hash is npos and substr takes the whole path as the file.
    auto hash = path.find('#');
    std::string file = path.substr(0, hash);
    if (!Assets::Exists(file)) ctx.Fail("no sprite file '" + file + "'");
    if (hash == std::string::npos) return;
    std::string name = path.substr(hash + 1);
    auto sheet = Assets::Load<SpriteSheetDef>(file);
    for (const auto& e : sheet->sprites)
        if (e.name == name) return;
    ctx.Fail("sprite sheet '" + file + "' has no sprite named '" + name + "'");
}

// The insert succeeds only the first time a path comes in, so a sprite requested every frame logs
// one line, even if a later failure has another reason.
void SpriteLibrary::ReportOnce(const std::string& path, const std::string& why) {
    if (reported_.insert(path).second) LogError("Render", "sprite '", path, "': ", why);
}

// The scale is part of the key because an SVG rasterised at 1 and at 2 has different pixels.
// Failures are not stored, so the next call tries the file again.
std::shared_ptr<Bitmap> SpriteLibrary::LoadBitmap(const std::string& path, float scale) {
    std::string key = path + "|" + std::to_string(scale);
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return it->second;
    auto file = Assets::Resolve(path);
    auto bitmap = file ? Bitmap::Load(*file, scale) : nullptr;
    if (bitmap) bitmaps_[key] = bitmap;
    return bitmap;
}

// Pixels per unit equals the bitmap's side, so the shape stays one unit across whatever
// kBuiltinSpriteSize is.
std::shared_ptr<const Sprite> SpriteLibrary::MakeBuiltin(std::string_view name) {
    return WholeSprite(std::string(name), BuiltinBitmap(name), static_cast<float>(renderconfig::kBuiltinSpriteSize),
                       {0.5f, 0.5f});
}

std::shared_ptr<const Sprite> SpriteLibrary::Load(std::string_view path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    std::string key(path);
    std::shared_ptr<const Sprite> sprite;
    // An unknown built-in name does not stop here; it goes on to be tried as a sheet entry or an
    // image file.
    if (path.starts_with(kBuiltinPrefix) && IsBuiltin(path.substr(kBuiltinPrefix.size()))) {
        sprite = MakeBuiltin(path.substr(kBuiltinPrefix.size()));
    } else if (path.starts_with(kGeneratedPrefix)) {
        // Generated sprites are found by the cache lookup above, so getting this far means none
        // has been added under the name.
        ReportOnce(key, "no generated sprite of that name");
        return nullptr;
    } else if (auto hash = path.find('#'); hash != std::string_view::npos) {
        std::string name(path.substr(hash + 1));
        for (const auto& s : LoadSheet(path.substr(0, hash)))
            if (s->name == name) sprite = s;
        if (!sprite) ReportOnce(key, "no sprite of that name in the sheet");
    } else if (auto bitmap = LoadBitmap(key, 1)) {
        sprite = WholeSprite(NameOfFile(path), std::move(bitmap), renderconfig::kDefaultPixelsPerUnit, {0.5f, 0.5f});
    } else {
        ReportOnce(key, "cannot read the image");
    }
    // Only successes are kept, so a generated sprite that was asked for too early is found once it
    // has been added.
    if (sprite) sprites_[key] = sprite;
    return sprite;
}

const SpriteList& SpriteLibrary::LoadSheet(std::string_view sheetPath) {
    auto it = sheets_.find(sheetPath);
    if (it != sheets_.end()) return it->second;
    // The entry is made before the file is read, so a sheet that fails leaves an empty list, and
    // later calls return that without reading or reporting it again.
    SpriteList& list = sheets_[std::string(sheetPath)];
    std::shared_ptr<const SpriteSheetDef> def;
    try {
        def = Assets::Load<SpriteSheetDef>(sheetPath);
    } catch (const ContentError& e) {
        Assets::ReportError(e);
        return list;
    }
    for (const auto& e : def->sprites) {
        auto bitmap = LoadBitmap(e.image.empty() ? def->image : e.image, def->rasterScale);
        // An entry whose image cannot be read is left out while the rest of the sheet still loads;
        // asking for it by name then gets the missing-name message from Load.
        if (!bitmap) continue;
        // Scaling pixels per unit along with the pixels keeps world sizes: an SVG 100 pixels wide
        // at rasterScale 2 becomes 200 pixels at 200 per unit, still one unit.
        auto sprite = WholeSprite(e.name, bitmap, def->pixelsPerUnit * def->rasterScale, e.pivot);
        if (e.rect.size() == 4) {
            // Rects are authored in unscaled pixels: [10, 0, 33, 20] at rasterScale 1.5 becomes
            // [15, 0, 50, 30], with 49.5 rounded up.
            auto scaled = [&](int v) { return static_cast<int>(std::lround(v * def->rasterScale)); };
            sprite->rect = {scaled(e.rect[0]), scaled(e.rect[1]), scaled(e.rect[2]), scaled(e.rect[3])};
        }
        list.push_back(std::move(sprite));
    }
    return list;
}

// Adding a name again replaces what Load returns from then on; whoever already holds the former
// sprite, such as a resolved SpriteRef, keeps it.
std::shared_ptr<const Sprite> SpriteLibrary::AddGenerated(const std::string& name, std::shared_ptr<Bitmap> bitmap,
                                                          float pixelsPerUnit, Vec2 pivot) {
    // Sprite::size divides by pixelsPerUnit and WholeSprite reads the bitmap's size, so neither a
    // zero scale nor a null bitmap may get through.
    if (!bitmap || pixelsPerUnit <= 0) {
        LogError("Render", "generated sprite '", name, "' needs a bitmap and a positive pixelsPerUnit (got ",
                 pixelsPerUnit, ")");
        return nullptr;
    }
    auto sprite = WholeSprite(name, std::move(bitmap), pixelsPerUnit, pivot);
    sprites_[std::string(kGeneratedPrefix) + name] = sprite;
    return sprite;
}

}  // namespace engine
