#pragma once
// Textures made from bitmaps for one SDL renderer, and ready-made copies of drawn bitmaps for a
// software target. Internal to engine/render.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Bitmap;
namespace detail {

/// How part of a bitmap is copied to the target: SDL's destination size, turn, mirroring, tint and blend.
struct CopyLook {
    int srcX, srcY, srcW, srcH;  // bitmap pixels
    float width, height;         // target pixels, before the turn
    double degrees;              // clockwise on the target
    int flip;                    // SDL_RendererFlip
    uint32_t tint;               // R, G, B, A bytes, high to low
    int blend;                   // SDL_BlendMode
    auto operator<=>(const CopyLook&) const = default;
};

class TextureCache {
public:
    /// `targetSurface`: the surface a software renderer draws on, when known (offscreen).
    TextureCache(SDL_Renderer* renderer, SDL_Surface* targetSurface);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The bitmap's texture, made or re-uploaded when the bitmap changed; nullptr on failure.
    SDL_Texture* Get(const Bitmap& bitmap);
    /// Drops the textures of bitmaps that no longer exist.
    void Purge();
    /// Draws the copy with its destination at `x`, `y` from one made ready earlier (the bitmap
    /// already scaled, turned and tinted), once the same copy was drawn in the frame before too:
    /// a ready copy goes onto a known software target as a run-length blit, several times faster
    /// than SDL transforming and blending the bitmap. False: the caller draws the copy itself.
    bool PutPrepared(const Bitmap& bitmap, const CopyLook& look, float x, float y);
    /// Starts a frame: drops the prepared copies the last frame did not draw.
    void BeginFrame();

private:
    struct Entry {
        std::weak_ptr<const Bitmap> owner;  // detects a new bitmap at a freed bitmap's address
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    struct Prepared {
        SDL_Surface* surface = nullptr;
        int pad = 0;  // pixels beyond SDL's destination rect on every side, for a turn's corners
    };
    struct PreparedEntry {
        Prepared copy;
        std::weak_ptr<const Bitmap> owner;  // as in Entry
        uint32_t version = 0;
        uint64_t lastFrame = 0;
    };
    bool Prepare(const Bitmap& bitmap, const CopyLook& look, Prepared& out);

    SDL_Renderer* renderer_;
    SDL_Surface* targetSurface_;
    bool software_;
    std::map<const Bitmap*, Entry> entries_;
    std::map<std::pair<const Bitmap*, CopyLook>, PreparedEntry> prepared_;
    uint64_t frame_ = 0;
};

}  // namespace detail
}  // namespace engine
