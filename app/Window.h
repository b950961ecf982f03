#pragma once
// The fighter's desktop window: the RenderSystem's window plus the event routing the game needs
// until the input module takes SDL events over: closing the window quits, F11 or Alt+Enter
// toggles fullscreen, the mouse and touches become UI pointers.
#include <map>

#include "engine/render/Window.h"

namespace engine {
class World;
}

class DesktopWindow {
public:
    /// Adds the render and UI systems to `world` when missing and opens the window through the
    /// RenderSystem. False (logged) without a display.
    bool Open(engine::World& world, const engine::WindowDef& def);
    /// Handles the pending events; false once the window was closed.
    bool PumpEvents();
    /// Shows the frame drawn in the render phase.
    void Present();
    /// Fills an empty world with a small scene (a camera, sprites, a line, particles and a
    /// canvas with a title and a fullscreen button), so the window shows the engine at work.
    void ShowTestSceneIfEmpty();

private:
    int PointerIdOf(long long finger);

    engine::World* world_ = nullptr;
    std::map<long long, int> fingers_;  // SDL finger ids to small pointer ids
};
