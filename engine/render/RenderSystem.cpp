/*
 * Draws the world's cameras into a window or, without one, into an offscreen surface, and reads
 * finished frames back. Renderers and masks are held as handles in lists they join and leave, so a
 * destroyed one is skipped. DrawFrame makes sure of a target, then passes one Painter through the
 * cameras in depth order, the debug drawing and the overlays; DrawCamera gathers and sorts what
 * one camera sees. The texture cache belongs to the current target's SDL renderer, so it has to be
 * reset before that renderer is replaced or destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderConfig.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/detail/TextureCache.h"

namespace engine {
namespace {
// The PNG is made in memory and then written as a whole, so a write that fails (a full disk,
// a device that takes nothing) is seen: the image library's own file writer does not report it.
std::optional<std::string> EncodePng(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return std::nullopt;
    // The sink holds only a pointer to the string, so the string has to outlive it; both end in
    // this function.
    sink->hidden.unknown.data1 = &bytes;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Supports only the query for the current position, which SDL expresses as a seek by 0 from
    // here. Real seeks fail, since the sink can only append.
    sink->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
        return whence == RW_SEEK_CUR && offset == 0 ? static_cast<Sint64>(out->size()) : -1;
    };
    // The 0 leaves the sink with the caller, hence the explicit free, which runs whether or not
    // encoding succeeded.
    int rc = IMG_SavePNG_RW(surface, sink, 0);
    SDL_FreeRW(sink);
    if (rc != 0) return std::nullopt;
    return bytes;
}
}  // namespace

RenderSystem* CurrentRenderSystem() {
    // Null when there is no current world, so callers have to check.
    return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
}

RenderSystem::RenderSystem(World& world)
    : world_(world), offscreenSize_(renderconfig::kDefaultScreenWidth, renderconfig::kDefaultScreenHeight) {
    // Whatever was enabled before this system existed (a scene loaded first) joins now.
    for (Renderer* r : world.FindObjectsOfType<Renderer>())
        if (r->enabled()) AddRenderer(r);
    for (SpriteMask* m : world.FindObjectsOfType<SpriteMask>())
        if (m->enabled()) AddMask(m);
}

RenderSystem::~RenderSystem() {
    // Textures go first, because destroying an SDL renderer also frees the textures made with it.
    // The software renderer in turn goes before the surface it draws into.
    textures_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

bool RenderSystem::OpenWindow(const WindowDef& def) {
    auto window = Window::Open(def);
    // A failed open changes nothing: the earlier window or offscreen target stays in use.
    if (!window) return false;
    textures_.reset();
    window_ = std::move(window);
    return true;
}

// Only drops the old target; EnsureTarget makes the new one at the next draw or read. Sizes below
// 1 become 1, and asking for the current size keeps everything.
void RenderSystem::UseOffscreen(int width, int height) {
    Vec2 size(std::max(width, 1), std::max(height, 1));
    if (size == offscreenSize_) return;
    offscreenSize_ = size;
    // With a window open the cache belongs to the window's renderer, which this call does not
    // touch.
    if (!window_) textures_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
    offscreenRenderer_ = nullptr;
    offscreenSurface_ = nullptr;
}

Vec2 RenderSystem::screenSize() const { return window_ ? window_->pixelSize() : offscreenSize_; }

SDL_Renderer* RenderSystem::target() const { return window_ ? window_->renderer() : offscreenRenderer_; }

bool RenderSystem::EnsureTarget() {
    if (!window_ && !offscreenRenderer_) {
        // SDL reads this hint when a texture is created, so it has to be set before the cache
        // makes any; "1" asks for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // ARGB8888, not RGBA32: SDL's software blitters have fast blend-and-tint loops for
        // ARGB8888 targets only; any other target falls to a generic per-pixel path, twice as slow.
        offscreenSurface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(offscreenSize_.x),
                                                           static_cast<int>(offscreenSize_.y), 32, SDL_PIXELFORMAT_ARGB8888);
        offscreenRenderer_ = offscreenSurface_ ? SDL_CreateSoftwareRenderer(offscreenSurface_) : nullptr;
        if (!offscreenRenderer_) {
            LogError("Render", "cannot make the offscreen target: ", SDL_GetError());
            if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
            offscreenSurface_ = nullptr;
            return false;
        }
    }
    // Also reached when the target exists but OpenWindow or UseOffscreen has dropped the cache.
    if (!textures_) textures_ = std::make_unique<detail::TextureCache>(target(), window_ ? nullptr : offscreenSurface_);
    return true;
}

void RenderSystem::Render() {
    // Only this path skips a minimised window; SaveScreenshot calls DrawFrame directly and still
    // draws.
    if (window_ && window_->minimised()) return;
    DrawFrame();
}

bool RenderSystem::DrawFrame() {
    if (!EnsureTarget()) return false;
    textures_->BeginFrame();
    if (++framesDrawn_ % renderconfig::kTexturePurgeFrames == 0) textures_->Purge();
    lastDrawnFrame_ = Time::frameCount();
    Painter painter(target(), *textures_, screenSize());
    std::vector<Camera*> cameras;
    for (Camera* c : world_.FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    // Lower depth is drawn first and so lies underneath; cameras of equal depth keep the order in
    // which they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // No camera would clear the target otherwise, and the previous frame would show through.
    if (cameras.empty()) painter.Clear(Color::Black());
    // Every module that draws (the UI, the ad screen) adds to each camera and overlays in the
    // order its system was added, so a later overlay lies on top.
    std::vector<DrawSource*> sources = world_.GetSystems<DrawSource>();
    for (Camera* camera : cameras) DrawCamera(painter, *camera, sources);
    // Drawn after all cameras but before the overlays, so the overlays cover it.
    if (Camera* main = Camera::Main(world_)) debug_.Draw(painter, main->MakeView(), world_.time().unscaledTime);
    for (DrawSource* source : sources) source->DrawOverlay(painter);
    return true;
}

void RenderSystem::DrawCamera(Painter& painter, const Camera& camera, const std::vector<DrawSource*>& sources) {
    // The clear fills the whole target, so a later camera with SolidColor wipes what earlier
    // cameras drew.
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) painter.Clear(camera.backgroundColor);
    items_.clear();
    for (const auto& handle : renderers_) {
        Renderer* r = handle.Get();
        if (!r || !camera.cullingMask.Contains(r->object().layer)) continue;
        // A renderer claimed by a source is left out here, or it could be drawn twice.
        bool drawnBySource = std::any_of(sources.begin(), sources.end(), [&](DrawSource* s) { return s->DrawsRenderer(*r); });
        if (!drawnBySource) items_.push_back({r->sortKey(), r});
    }
    // Sources add to the same list before the sort, so their items interleave with plain renderers
    // by key. Equal keys keep the order of collection, which prevents flicker between frames.
    for (DrawSource* source : sources) source->CollectForCamera(camera, items_);
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    View view = camera.MakeView();
    for (auto& item : items_) item.drawable->Draw(painter, view);
}

void RenderSystem::Present() {
    if (window_) window_->Present();
}

std::shared_ptr<Bitmap> RenderSystem::ReadPixels() {
    std::shared_ptr<Bitmap> bitmap;
    return ReadPixels(bitmap) ? bitmap : nullptr;
}

// Copies what the target holds now, without drawing. With a window this has to come before
// Present, after which SDL no longer guarantees the contents. A bitmap of the right size is
// reused, so repeated captures need no new allocation; otherwise the caller's pointer is replaced.
bool RenderSystem::ReadPixels(std::shared_ptr<Bitmap>& into) {
    if (!EnsureTarget()) return false;
    Vec2 size = screenSize();
    int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (!into || into->width() != width || into->height() != height) into = Bitmap::Create(width, height);
    if (!into) return false;
    SDL_Surface* s = into->surface();
    if (SDL_RenderReadPixels(target(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        LogError("Render", "cannot read the frame back: ", SDL_GetError());
        return false;
    }
    // The pixels were written straight into the surface, so the bitmap has to be told that they
    // changed.
    into->MarkChanged();
    return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    // Draws a fresh frame, so the picture shows the world as it is now; nothing is presented.
    if (!DrawFrame()) return false;
    auto pixels = ReadPixels();
    if (!pixels) return false;
    auto png = EncodePng(pixels->surface());
    if (!png) {
        LogError("Render", "cannot encode screenshot ", path, ": ", IMG_GetError());
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffered bytes, so a full disk may only show up here. Testing the stream
    // afterwards covers a failed open, write or flush alike.
    out.close();
    if (!out) {
        LogError("Render", "cannot write screenshot ", path, ": ", std::strerror(errno));
        return false;
    }
    return true;
}

void RenderSystem::AddRenderer(Renderer* renderer) {
    // Adding twice has no effect; a duplicate entry would be drawn twice per camera.
    if (std::find(renderers_.begin(), renderers_.end(), Handle<Renderer>(renderer)) == renderers_.end())
        renderers_.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer* renderer) {
    // Handles whose renderer is already gone are swept out in the same pass.
    std::erase_if(renderers_, [&](const Handle<Renderer>& h) { return h == Handle<Renderer>(renderer) || !h; });
}

void RenderSystem::AddMask(SpriteMask* mask) {
    if (std::find(masks_.begin(), masks_.end(), Handle<SpriteMask>(mask)) == masks_.end()) masks_.push_back(mask);
}

void RenderSystem::RemoveMask(SpriteMask* mask) {
    std::erase_if(masks_, [&](const Handle<SpriteMask>& h) { return h == Handle<SpriteMask>(mask) || !h; });
}

// Builds a new list of the masks still alive. The pointers are plain ones, so use them at once
// rather than keeping them.
std::vector<SpriteMask*> RenderSystem::masks() const {
    std::vector<SpriteMask*> out;
    for (const auto& h : masks_)
        if (SpriteMask* m = h.Get()) out.push_back(m);
    return out;
}

}  // namespace engine
