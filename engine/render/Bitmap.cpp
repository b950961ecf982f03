/*
 * Keeps every bitmap in one pixel layout, RGBA32, so the pixel readers can address four bytes per
 * pixel without looking at the format. Create and FromSurface wrap a surface through the private
 * constructor, Load goes by way of FromSurface, and a failure gives nullptr instead of an object
 * without pixels. From then on the Bitmap owns the surface and frees it in its destructor.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        LogError("Render", "cannot make a ", width, "x", height, " bitmap: ", SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s, nullptr, 0);
    return std::shared_ptr<Bitmap>(new Bitmap(s));
}

std::shared_ptr<Bitmap> Bitmap::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed whether or not the conversion worked, because ownership passed in
        // with the call.
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Bitmap>(new Bitmap(surface));
}

std::shared_ptr<Bitmap> Bitmap::Load(const std::filesystem::path& file, float scale) {
    SDL_Surface* surface = nullptr;
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg") {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            // Read once at natural size to learn it, then rasterise at the wanted scale.
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            if (natural && scale != 1) {
                // A 24 × 10 SVG at scale 1.5 becomes 36 × 15; the floor of 1 keeps a tiny scale
                // from asking for an empty image.
                int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
                int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
                SDL_FreeSurface(natural);
                // The first read moved the stream on, so it must go back to the start before the
                // second.
                SDL_RWseek(rw, 0, RW_SEEK_SET);
                natural = IMG_LoadSizedSVG_RW(rw, w, h);
            }
            surface = natural;
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(file.c_str());
    }
    auto bitmap = FromSurface(surface);
    if (!bitmap) LogError("Render", "cannot read image ", file.string(), ": ", IMG_GetError());
    return bitmap;
}

Bitmap::~Bitmap() { SDL_FreeSurface(surface_); }

int Bitmap::width() const { return surface_->w; }
int Bitmap::height() const { return surface_->h; }

uint32_t Bitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows lie pitch bytes apart, which can be more than width × 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    uint32_t p;
    std::memcpy(&p, row + x * 4, 4);
    return p;
}

uint8_t Bitmap::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    // RGBA32 means R, G, B, A in memory on either byte order, so alpha is byte 3.
    return row[x * 4 + 3];
}

}  // namespace engine
