#include "Window.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {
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

bool DesktopWindow::Open(World& world, const WindowDef& def) {
    world_ = &world;
    RegisterRenderTypes();
    RegisterUiTypes();
    auto* render = world.GetSystem<RenderSystem>();
    if (!render) render = &world.AddSystem<RenderSystem>(world);
    if (!world.GetSystem<UiSystem>()) world.AddSystem<UiSystem>(world);
    return render->OpenWindow(def);
}

void DesktopWindow::ShowTestSceneIfEmpty() {
    if (Camera::Main(*world_)) return;
    Object* scene = world_->BuildFromJson(Json::parse(kTestScene), "test scene");
    if (!scene) return;
    if (auto* button = scene->FindChild("Canvas/Fullscreen Button")->GetComponent<Button>())
        button->onClick.AddListener([this] {
            if (Window* w = world_->GetSystem<RenderSystem>()->window()) w->ToggleFullscreen();
        });
}

int DesktopWindow::PointerIdOf(long long finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    auto taken = [&](int id) {
        for (auto& [f, used] : fingers_)
            if (used == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    return fingers_[finger] = id;
}

bool DesktopWindow::PumpEvents() {
    auto* render = world_->GetSystem<RenderSystem>();
    auto* ui = world_->GetSystem<UiSystem>();
    Window* window = render ? render->window() : nullptr;
    if (!window) return false;
    Vec2 pixels = window->pixelSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    window->ToggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !ui) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) ui->PointerDown(-1, window->ToScreenPixels({e.button.x, e.button.y}));
                else ui->PointerUp(-1, window->ToScreenPixels({e.button.x, e.button.y}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && ui)
                    ui->PointerMove(-1, window->ToScreenPixels({e.motion.x, e.motion.y}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!ui) break;
                Vec2 at(e.tfinger.x * pixels.x, (1 - e.tfinger.y) * pixels.y);
                int id = PointerIdOf(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) ui->PointerDown(id, at);
                else if (e.type == SDL_FINGERMOTION) ui->PointerMove(id, at);
                else {
                    ui->PointerUp(id, at);
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            default:
                break;
        }
    }
    return true;
}

void DesktopWindow::Present() {
    if (auto* render = world_->GetSystem<RenderSystem>()) render->Present();
}
