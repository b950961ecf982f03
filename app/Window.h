#pragma once
// The fighter's desktop window: the RenderSystem's window and its events. Closing the window
// quits, F11 or Alt+Enter toggles fullscreen, every other event goes to the input module
// (which hands pointers on to the UI).

#include "engine/render/Window.h"

namespace engine {
class World;
}

class DesktopWindow {
public:
    /// Opens the window through the World's RenderSystem. False (logged) without a display.
    bool Open(engine::World& world, const engine::WindowDef& def);
    /// Handles the pending events; false once the window was closed.
    bool PumpEvents();
    /// Shows the frame drawn in the render phase.
    void Present();
    /// Fills an empty world with a small scene (a camera, sprites, a line, particles and a
    /// canvas with a title and a fullscreen button), so the window shows the engine at work.
    void ShowTestSceneIfEmpty();

private:
    engine::World* world_ = nullptr;
};
