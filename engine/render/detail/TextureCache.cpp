#include "engine/render/detail/TextureCache.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"

namespace engine::detail {

TextureCache::~TextureCache() {
    for (auto& [bitmap, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const Bitmap& bitmap) {
    Entry& e = entries_[&bitmap];
    auto live = e.owner.lock();
    bool sameBitmap = live.get() == &bitmap;
    if (e.texture && sameBitmap && e.version == bitmap.version()) return e.texture;
    if (e.texture && sameBitmap && SDL_UpdateTexture(e.texture, nullptr, bitmap.surface()->pixels, bitmap.surface()->pitch) == 0) {
        e.version = bitmap.version();
        return e.texture;
    }
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = SDL_CreateTextureFromSurface(renderer_, bitmap.surface());
    if (!e.texture) {
        LogError("Render", "cannot make a texture: ", SDL_GetError());
        entries_.erase(&bitmap);
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // The software renderer scales with blending in one pass only when sampling the nearest
    // pixel; linear filtering there makes a scaled copy first, several times slower.
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetTextureScaleMode(e.texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.owner = bitmap.weak_from_this();
    e.version = bitmap.version();
    return e.texture;
}

void TextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
