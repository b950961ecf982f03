#pragma once
// Textures made from bitmaps for one SDL renderer. Internal to engine/render.
#include <compare>
#include <cstdint>
#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Bitmap;
namespace detail {

/// How part of a bitmap is copied to the target: SDL's destination size, turn and mirroring, and tint.
struct CopyLook {
    int srcX, srcY, srcW, srcH;  // bitmap pixels
    float width, height;         // target pixels, before the turn
    double degrees;              // clockwise on the target
    int flip;                    // SDL_RendererFlip
    uint32_t tint;               // R, G, B, A bytes, high to low
    auto operator<=>(const CopyLook&) const = default;
};

/// A copy made ready to put on the target as it is, `pad` pixels beyond SDL's destination rect
/// on every side for the corners a turn swings out.
struct PreparedCopy {
    SDL_Texture* texture;
    int pad;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The bitmap's texture, made or re-uploaded when the bitmap changed; nullptr on failure.
    SDL_Texture* Get(const Bitmap& bitmap);
    /// Drops the textures of bitmaps that no longer exist.
    void Purge();
    /// On the software renderer, the bitmap already scaled, turned and tinted as `look` says, once
    /// the same copy was drawn in the frame before too: SDL copies a plain texture of the target's
    /// format several times faster than it transforms one. nullptr: copy the bitmap's own texture.
    const PreparedCopy* Prepared(const Bitmap& bitmap, const CopyLook& look);
    /// Starts a frame: drops the prepared copies the last frame did not draw.
    void BeginFrame();

private:
    struct Entry {
        std::weak_ptr<const Bitmap> owner;  // detects a new bitmap at a freed bitmap's address
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    struct PreparedEntry {
        PreparedCopy copy{nullptr, 0};
        std::weak_ptr<const Bitmap> owner;  // as in Entry
        uint32_t version = 0;
        uint64_t lastFrame = 0;
    };
    bool Prepare(const Bitmap& bitmap, const CopyLook& look, PreparedCopy& out);

    SDL_Renderer* renderer_;
    bool software_;
    std::map<const Bitmap*, Entry> entries_;
    std::map<std::pair<const Bitmap*, CopyLook>, PreparedEntry> prepared_;
    uint64_t frame_ = 0;
};

}  // namespace detail
}  // namespace engine
