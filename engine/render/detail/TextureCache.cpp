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

// Pixels a turned copy may reach beyond its whole-pixel rect on any side: half its diagonal's
// excess over its shorter side, and one for the truncated size.
int TurnPad(float width, float height) {
    return static_cast<int>(std::ceil((std::hypot(width, height) - std::min(width, height)) / 2)) + 1;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, SDL_Surface* targetSurface)
    : renderer_(renderer), targetSurface_(targetSurface), software_(IsSoftware(renderer)) {}

TextureCache::~TextureCache() {
    for (auto& [bitmap, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, p] : prepared_) SDL_FreeSurface(p.copy.surface);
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

bool TextureCache::PutPrepared(const Bitmap& bitmap, const CopyLook& look, float x, float y) {
    if (!targetSurface_ || !software_) return false;
    PreparedEntry& p = prepared_[{&bitmap, look}];
    bool seenLastFrame = p.lastFrame + 1 >= frame_ && p.lastFrame > 0;
    if (p.copy.surface && (p.version != bitmap.version() || p.owner.lock().get() != &bitmap)) {
        SDL_FreeSurface(p.copy.surface);
        p.copy.surface = nullptr;
    }
    p.lastFrame = frame_;
    p.version = bitmap.version();
    p.owner = bitmap.weak_from_this();
    if (!p.copy.surface && (!seenLastFrame || !Prepare(bitmap, look, p.copy))) return false;
    // Where SDL would put the copy itself: its destination truncated to whole pixels.
    SDL_Rect at{static_cast<int>(x) - p.copy.pad, static_cast<int>(y) - p.copy.pad, 0, 0};
    SDL_RenderFlush(renderer_);  // what was queued before lies under this copy
    SDL_BlitSurface(p.copy.surface, nullptr, targetSurface_, &at);
    return true;
}

// Draws the copy as SDL would onto the target, but into a transparent texture of the target's
// format without blending, so the copy keeps straight alpha and is blended when put down.
bool TextureCache::Prepare(const Bitmap& bitmap, const CopyLook& look, Prepared& out) {
    SDL_Texture* source = Get(bitmap);
    if (!source) return false;
    // SDL puts a copy at its destination rect truncated to whole pixels and turns it about the
    // unrounded centre; a turned one needs room for its corners.
    int w = static_cast<int>(look.width), h = static_cast<int>(look.height);
    int pad = look.degrees == 0 ? 0 : TurnPad(look.width, look.height);
    // A copy larger than the target would hold mostly pixels SDL clips away when drawing directly.
    int boxW = w + 2 * pad, boxH = h + 2 * pad;
    if (w < 1 || h < 1 || boxW > targetSurface_->w || boxH > targetSurface_->h) return false;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, boxW, boxH);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool made = texture && surface;
    if (made) {
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, texture);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SetMods(source, look.tint, SDL_BLENDMODE_NONE);
        SDL_Rect src{look.srcX, look.srcY, look.srcW, look.srcH};
        SDL_FRect dst{static_cast<float>(pad), static_cast<float>(pad), look.width, look.height};
        auto flip = static_cast<SDL_RendererFlip>(look.flip);
        SDL_RenderCopyExF(renderer_, source, &src, &dst, look.degrees, nullptr, flip);
        SetMods(source, 0xffffffff, SDL_BLENDMODE_BLEND);
        made = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
        SDL_SetRenderTarget(renderer_, target);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (!made) {
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetSurfaceBlendMode(surface, static_cast<SDL_BlendMode>(look.blend));
    // Run-length coding skips the transparent pixels and copies the opaque ones without blending.
    SDL_SetSurfaceRLE(surface, 1);
    out = {surface, pad};
    return true;
}

void TextureCache::BeginFrame() {
    ++frame_;
    std::erase_if(prepared_, [&](auto& entry) {
        if (entry.second.lastFrame + 1 >= frame_) return false;
        SDL_FreeSurface(entry.second.copy.surface);
        return true;
    });
}

}  // namespace engine::detail
