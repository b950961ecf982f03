/*
 * Opens and owns an SDL window with its renderer, and converts between window points and drawable
 * pixels. Open is the way in: it checks the definition, starts SDL video, then makes the window
 * and the renderer, undoing the earlier steps when a later one fails. Each Window holds one count
 * on the SDL video subsystem, which its destructor gives back.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowDef& def) {
    if (def.width < def.minWidth || def.height < def.minHeight || def.minWidth < 1 || def.minHeight < 1) {
        LogError("Render", "window size ", def.width, "x", def.height, " is below the minimum ", def.minWidth, "x",
                 def.minHeight);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("Render", "SDL video start failed: ", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
    if (!window) {
        LogError("Render", "cannot open a window: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, def.minWidth, def.minHeight);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Without an accelerated driver the window still opens with software drawing, and then without
    // the vsync request.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        LogError("Render", "cannot make a renderer: ", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> out(new Window(window, renderer));
    if (def.fullscreen) out->SetFullscreen(true);
    return out;
}

Window::~Window() {
    // The renderer draws to the window, so it goes first, and video shuts down last.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

Vec2 Window::ToScreenPixels(Vec2 windowPoint) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Vec2 pixels = pixelSize();
    // On a display with two pixels per point, a 1280x720 window has 2560x1440 pixels, so the point
    // (100, 50) becomes (200, 1340) once y is turned to run upwards.
    Vec2 scale = pixels / Vec2(std::max(w, 1), std::max(h, 1));
    return {windowPoint.x * scale.x, pixels.y - windowPoint.y * scale.y};
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning("Render", "fullscreen switch failed: ", SDL_GetError());
        return;
    }
    // Recorded only after success, so a failed switch leaves ToggleFullscreen asking for the same
    // mode again.
    fullscreen_ = on;
}

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
