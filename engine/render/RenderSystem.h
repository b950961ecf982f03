#pragma once
// The render module's share of the frame: owns the render target (the desktop window, or an
// offscreen software target for headless screenshots), the sprites and textures, the draw lists
// and debug drawing. Each frame it draws every enabled camera in depth order (its renderers
// sorted, plus what a DrawSource such as the UI adds), then debug shapes, then overlays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Bitmap;
class Camera;
class Painter;
class SpriteMask;
namespace detail {
class TextureCache;
}

struct DrawItem {
    SortKey key;
    Drawable* drawable = nullptr;  // valid during one draw
};

/// What another module draws: every System that also derives from DrawSource (the UI, the ad
/// screen) is found by the RenderSystem each frame.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    /// Whether this source draws `renderer` itself (a particle system inside a canvas).
    virtual bool DrawsRenderer(const Renderer& renderer) const = 0;
    /// Adds what `camera` draws besides its renderers (world-space canvases).
    virtual void CollectForCamera(const Camera& camera, std::vector<DrawItem>& items) = 0;
    /// Draws over every camera (screen-space canvases).
    virtual void DrawOverlay(Painter& painter) = 0;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // --- Target ---------------------------------------------------------------------------
    /// Opens the desktop window and draws into it from now on. False (logged) without a display.
    bool OpenWindow(const WindowDef& def);
    /// The window, or nullptr when drawing offscreen.
    Window* window() const { return window_.get(); }
    /// Draws offscreen at this size (pixels, each at least 1) through the software renderer,
    /// made at the first draw. Also the size cameras and canvases use headless.
    void UseOffscreen(int width, int height);
    /// Render-target size in pixels, each side at least 1.
    Vec2 screenSize() const;

    // --- Drawing ---------------------------------------------------------------------------
    /// Phase 9: draws a frame unless the window is minimised.
    void Render() override;
    /// Draws the whole frame now. False when no target can be made.
    bool DrawFrame();
    /// Time::frameCount() of the last frame drawn, so a later phase knows whether this one was.
    uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }
    /// Shows the drawn frame in the window (nothing offscreen).
    void Present();
    /// The last drawn frame's pixels, or nullptr when nothing can be drawn.
    std::shared_ptr<Bitmap> ReadPixels();
    /// The same into `into` when it has the screen's size (no allocation), else into a new
    /// bitmap of that size. False (logged) when the pixels cannot be read.
    bool ReadPixels(std::shared_ptr<Bitmap>& into);
    /// Draws the frame now and writes it as a PNG file. False (logged) on failure.
    bool SaveScreenshot(const std::string& path);

    SpriteLibrary& sprites() { return sprites_; }
    DebugDraw& debug() { return debug_; }

    // --- Internal (renderers and masks join while enabled) ----------------------------------
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    void AddMask(SpriteMask* mask);
    void RemoveMask(SpriteMask* mask);
    /// Live masks, for renderers that draw inside them.
    std::vector<SpriteMask*> masks() const;
    /// Creation counter for draw-order ties.
    uint64_t NextSequence() { return ++sequence_; }

private:
    bool EnsureTarget();
    SDL_Renderer* target() const;
    void DrawCamera(Painter& painter, const Camera& camera, const std::vector<DrawSource*>& sources);

    World& world_;
    std::unique_ptr<Window> window_;
    SDL_Surface* offscreenSurface_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    Vec2 offscreenSize_;
    std::unique_ptr<detail::TextureCache> textures_;  // after the targets: destroyed first
    SpriteLibrary sprites_;
    DebugDraw debug_;
    std::vector<Handle<Renderer>> renderers_;
    std::vector<Handle<SpriteMask>> masks_;
    std::vector<DrawItem> items_;
    uint64_t sequence_ = 0;
    uint64_t framesDrawn_ = 0;
    uint64_t lastDrawnFrame_ = UINT64_MAX;
};

/// The current World's RenderSystem, or nullptr.
RenderSystem* CurrentRenderSystem();

}  // namespace engine
