#include "engine/render/detail/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"

namespace engine::detail {

namespace {
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SetMods(SDL_Texture* texture, uint32_t tint, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(texture, tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff);
    SDL_SetTextureAlphaMod(texture, tint & 0xff);
    SDL_SetTextureBlendMode(texture, blend);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), software_(IsSoftware(renderer)) {}

TextureCache::~TextureCache() {
    for (auto& [bitmap, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, p] : prepared_) SDL_DestroyTexture(p.copy.texture);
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
    SDL_SetTextureScaleMode(e.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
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

const PreparedCopy* TextureCache::Prepared(const Bitmap& bitmap, const CopyLook& look) {
    if (!software_) return nullptr;
    PreparedEntry& p = prepared_[{&bitmap, look}];
    bool seenLastFrame = p.lastFrame + 1 >= frame_ && p.lastFrame > 0;
    if (p.copy.texture && (p.version != bitmap.version() || p.owner.lock().get() != &bitmap)) {
        SDL_DestroyTexture(p.copy.texture);
        p.copy.texture = nullptr;
    }
    p.lastFrame = frame_;
    p.version = bitmap.version();
    p.owner = bitmap.weak_from_this();
    if (!p.copy.texture && (!seenLastFrame || !Prepare(bitmap, look, p.copy))) return nullptr;
    return &p.copy;
}

// Draws the copy as SDL would onto the target, but into a transparent texture of the target's
// format without blending, so the copy keeps straight alpha and is blended when put down.
bool TextureCache::Prepare(const Bitmap& bitmap, const CopyLook& look, PreparedCopy& out) {
    SDL_Texture* source = Get(bitmap);
    if (!source) return false;
    // SDL puts a copy at its destination rect truncated to whole pixels and turns it about the
    // unrounded centre; a turned one needs room for its corners.
    int w = static_cast<int>(look.width), h = static_cast<int>(look.height);
    int pad = look.degrees == 0 ? 0 : static_cast<int>(std::ceil((std::hypot(look.width, look.height) - std::min(w, h)) / 2)) + 1;
    // A copy larger than the target would hold mostly pixels SDL clips away when drawing directly.
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    if (w < 1 || h < 1 || w + 2 * pad > targetW || h + 2 * pad > targetH) return false;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w + 2 * pad, h + 2 * pad);
    if (!texture) return false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SetMods(source, look.tint, SDL_BLENDMODE_NONE);
    SDL_Rect src{look.srcX, look.srcY, look.srcW, look.srcH};
    SDL_FRect dst{static_cast<float>(pad), static_cast<float>(pad), look.width, look.height};
    SDL_RenderCopyExF(renderer_, source, &src, &dst, look.degrees, nullptr, static_cast<SDL_RendererFlip>(look.flip));
    SetMods(source, 0xffffffff, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    out = {texture, pad};
    return true;
}

void TextureCache::BeginFrame() {
    ++frame_;
    std::erase_if(prepared_, [&](auto& entry) {
        if (entry.second.lastFrame + 1 >= frame_) return false;
        SDL_DestroyTexture(entry.second.copy.texture);
        return true;
    });
}

}  // namespace engine::detail
