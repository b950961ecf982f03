#pragma once
// Textures made from bitmaps for one SDL renderer. Internal to engine/render.
#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Bitmap;
namespace detail {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The bitmap's texture, made or re-uploaded when the bitmap changed; nullptr on failure.
    SDL_Texture* Get(const Bitmap& bitmap);
    /// Drops the textures of bitmaps that no longer exist.
    void Purge();

private:
    struct Entry {
        std::weak_ptr<const Bitmap> owner;  // detects a new bitmap at a freed bitmap's address
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    SDL_Renderer* renderer_;
    std::map<const Bitmap*, Entry> entries_;
};

}  // namespace detail
}  // namespace engine
