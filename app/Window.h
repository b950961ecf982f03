#pragma once
// The desktop window: resizable, F11 toggles fullscreen, closing it ends the game.
struct SDL_Window;
struct SDL_Renderer;

class Window {
public:
    /// Opens the window; false (with the SDL error logged) when no display is available.
    bool Open(const char* title, int width, int height);
    ~Window();
    /// Handles window events; false once the window was closed.
    bool PumpEvents();
    void Present();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
};
