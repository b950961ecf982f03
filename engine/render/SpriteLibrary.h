#pragma once
// Loaded sprites by SpriteRef path, sprite sheets and generated sprites. Owned by the
// RenderSystem, so a fresh World starts with an empty library.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"

namespace engine {

using SpriteList = std::vector<std::shared_ptr<const Sprite>>;

class SpriteLibrary {
public:
    /// The sprite a SpriteRef path names; nullptr, logged once per path, when it cannot load.
    std::shared_ptr<const Sprite> Load(std::string_view path);
    /// Every sprite of a sheet file in authored order; empty (logged once) when it cannot load.
    const SpriteList& LoadSheet(std::string_view sheetPath);
    /// A sprite made in code, named afterwards by the path "generated/<name>" (replaces one of
    /// the same name). `pixelsPerUnit` must be positive.
    std::shared_ptr<const Sprite> AddGenerated(const std::string& name, std::shared_ptr<Bitmap> bitmap,
                                               float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});
    /// Throws ContentError when `path` cannot name a sprite (missing file, unknown sheet entry).
    static void CheckPath(const std::string& path, ReadContext& ctx);

private:
    std::shared_ptr<Bitmap> LoadBitmap(const std::string& path, float scale);
    std::shared_ptr<const Sprite> MakeBuiltin(std::string_view name);
    void ReportOnce(const std::string& path, const std::string& why);

    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::map<std::string, SpriteList, std::less<>> sheets_;
    std::map<std::string, std::shared_ptr<Bitmap>> bitmaps_;
    std::set<std::string> reported_;
};

template <>
struct AssetLoader<SpriteSheetDef> {
    static std::shared_ptr<SpriteSheetDef> Load(const Json& json, ReadContext& ctx) {
        auto def = std::make_shared<SpriteSheetDef>();
        ReadValue(json, *def, ctx);
        def->Validate(ctx);
        return def;
    }
};

}  // namespace engine
