#pragma once
// The desktop window and its SDL renderer: resizable, high-DPI aware, with a minimum size and a
// fullscreen toggle. Sizes are in pixels of the drawable area and never zero, so a minimised
// window divides by nothing.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/RenderConfig.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowDef {
    std::string title = "Thwackle Fighter";
    int width = 1280;   // screen points
    int height = 720;
    int minWidth = renderconfig::kMinWindowWidth;
    int minHeight = renderconfig::kMinWindowHeight;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    /// Opens a window (and starts SDL video when needed); nullptr, with the SDL error logged,
    /// when the definition is invalid or there is no display.
    static std::unique_ptr<Window> Open(const WindowDef& def);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The drawable area in pixels, each side at least 1.
    Vec2 pixelSize() const;
    /// A point in window coordinates (SDL mouse events: points, y down) in screen pixels
    /// (origin bottom-left, y up), the space of UI pointers and Camera::ScreenToWorldPoint.
    Vec2 ToScreenPixels(Vec2 windowPoint) const;
    bool fullscreen() const { return fullscreen_; }
    /// Desktop-sized borderless fullscreen, or back to the window.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool minimised() const;
    /// Shows what was drawn since the last Present.
    void Present();

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool fullscreen_ = false;
};

}  // namespace engine
