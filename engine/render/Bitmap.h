#pragma once
// Pixels in CPU memory, RGBA with straight alpha. The RenderSystem makes a texture from a bitmap
// the first time it is drawn and remakes it when the bitmap's version changes, so bitmaps load
// and measure headless, without any renderer.
#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Surface;

namespace engine {

class Bitmap : public std::enable_shared_from_this<Bitmap> {
public:
    /// A transparent bitmap of `width` × `height` pixels (each at least 1).
    static std::shared_ptr<Bitmap> Create(int width, int height);
    /// Takes ownership of `surface` (any format; converted to RGBA). nullptr when surface is.
    static std::shared_ptr<Bitmap> FromSurface(SDL_Surface* surface);
    /// Loads a PNG or an SVG file; an SVG is rasterised at `scale` × its own size.
    /// nullptr, with a log line naming the file, when it cannot be read.
    static std::shared_ptr<Bitmap> Load(const std::filesystem::path& file, float scale = 1);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    /// Alpha 0..255 at a pixel (x right, y down); 0 outside.
    uint8_t AlphaAt(int x, int y) const;
    /// Pixel as 0xAABBGGRR bytes R, G, B, A in memory order; 0 outside.
    uint32_t PixelAt(int x, int y) const;
    /// Bumped by MarkChanged after writing pixels, so textures are remade.
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    explicit Bitmap(SDL_Surface* surface) : surface_(surface) {}
    SDL_Surface* surface_;
    uint32_t version_ = 0;
};

}  // namespace engine
