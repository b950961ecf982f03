/*
 * Ties a World's render and input systems to an SDL desktop window. Open must come first, because
 * it stores the World that the other methods reach through `world_`. The frame loop then calls
 * PumpEvents before each frame and Present after it. The window is not stored here but looked up
 * through the RenderSystem each time.
 */
#include "Window.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {
// ShowTestSceneIfEmpty finds the button by the path "Canvas/Fullscreen Button", so those two names
// must stay as they are. The positions depend on each other as well: Link runs from Red at x -3 to
// Blue at x 3 and bends at [0, 1], where Sparks sits, so moving one means moving the others.
constexpr const char* kTestScene = R"json({"name": "Test Scene", "children": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2A3350"},
                  {"type": "CameraRig", "shakePresets": [{"name": "Win Shake", "duration": 0.5, "strength": [0.4, 0.2]}]}]},
  {"name": "Floor", "position": [0, -3.5], "scale": [14, 1, 1],
   "components": [{"type": "SpriteRenderer", "sprite": "builtin/square", "color": "#55606E"}]},
  {"name": "Red", "position": [-3, 0], "scale": 2, "rotation": 20,
   "components": [{"type": "SpriteRenderer", "sprite": "builtin/circle", "color": "#E04A3C", "sortingOrder": 1}]},
  {"name": "Blue", "position": [3, 0], "scale": 2,
   "components": [{"type": "SpriteRenderer", "sprite": "builtin/circle", "color": "#3C7BE0", "sortingOrder": 1}]},
  {"name": "Link", "components": [{"type": "LineRenderer", "positions": [[-3, 0, 0], [0, 1, 0], [3, 0, 0]],
      "startWidth": 0.2, "endWidth": 0.2, "startColor": "#E04A3C", "endColor": "#3C7BE0"}]},
  {"name": "Sparks", "position": [0, 1], "components": [{"type": "ParticleSystem", "rateOverTime": 30,
      "startSpeed": [1, 3], "startLifetime": 1, "startSize": [0.1, 0.25], "gravityModifier": 0.3,
      "startColor": {"min": "#FFD040", "max": "#FFFFFF"},
      "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": [1, 1, 1, 0]}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
        "pivot": [0.5, 1], "anchoredPosition": [0, -60], "sizeDelta": [1400, 160]},
        {"type": "Text", "text": "Thwackle <color=#FFD040>Fighter</color>", "fontSize": 110,
         "alignment": "MiddleCenter", "outlineWidth": 6}]},
    {"name": "Fullscreen Button", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
        "anchoredPosition": [0, 140], "sizeDelta": [560, 120]}, {"type": "Image", "color": "#E04A3C"},
        {"type": "Button"}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [0, 0]}, {"type": "Text", "text": "Fullscreen (F11)", "fontSize": 56,
         "alignment": "MiddleCenter", "raycastTarget": false}]}]}]}]})json";
}  // namespace

// The World is kept as a plain pointer and must outlive this object. Without a RenderSystem the
// result is false and no window is tried.
bool DesktopWindow::Open(World& world, const WindowDef& def) {
    world_ = &world;
    auto* render = world.GetSystem<RenderSystem>();
    return render && render->OpenWindow(def);
}

void DesktopWindow::ShowTestSceneIfEmpty() {
    // A world counts as empty when it has no main camera, whatever other objects it holds.
    if (Camera::Main(*world_)) return;
    Object* scene = world_->BuildFromJson(Json::parse(kTestScene), "test scene");
    if (!scene) return;
    // The listener captures `this`, so the DesktopWindow must live as long as the button can be
    // clicked. The window is looked up at the click, and none means that nothing happens.
    if (auto* button = scene->FindChild("Canvas/Fullscreen Button")->GetComponent<Button>())
        button->onClick.AddListener([this] {
            if (Window* w = world_->GetSystem<RenderSystem>()->window()) w->ToggleFullscreen();
        });
}

bool DesktopWindow::PumpEvents() {
    auto* render = world_->GetSystem<RenderSystem>();
    auto* input = world_->GetSystem<InputSystem>();
    Window* window = render ? render->window() : nullptr;
    // Having no window is answered like a closed one, so the caller's loop ends.
    if (!window) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Quitting returns at once and leaves any later events in the queue, since no further
        // frame is expected.
        if (e.type == SDL_QUIT) return false;
        // KMOD_ALT is a mask for the left and right Alt keys, so either one counts. Return without
        // Alt goes on to the input system like any other key.
        bool altEnter = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F11 || altEnter)) {
            window->ToggleFullscreen();
            // The key press that toggles fullscreen is kept from the input system, so the game
            // does not react to it as well. The matching key release is still passed on.
            continue;
        }
        if (input) input->HandleSdlEvent(e);
    }
    return true;
}

void DesktopWindow::Present() {
    if (auto* render = world_->GetSystem<RenderSystem>()) render->Present();
}
