/*
 * Builds one fixed scene in the constructor of a single struct, so a benchmark only has to declare
 * it and then draw or step it. The world is made first, the render and UI systems are added to it,
 * and the objects follow in groups. The constructor ends with one world step and one draw, so
 * first-time work is done before timing starts.
 */
#pragma once
// A busy frame for the render and recorder benchmarks, drawn offscreen at 1280×720: 200
// sprites, 40 lines, two particle systems, 60 UI images and 30 texts.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/EffectRandom.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace benchscene {

using namespace engine;

struct BusyScene {
    World world;
    // Both pointers refer to systems added to this object's own world, so don't use them after the
    // scene is gone.
    RenderSystem* render;
    UiSystem* ui;

    BusyScene() {
        RegisterRenderTypes();
        RegisterUiTypes();
        render = &world.AddSystem<RenderSystem>(world);
        render->UseOffscreen(1280, 720);
        ui = &world.AddSystem<UiSystem>(world);
        Object* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 5;
        EffectRandom random;
        for (int i = 0; i < 200; ++i) {
            Object* o = world.CreateObject("Sprite " + std::to_string(i));
            // Braced values are evaluated left to right, so x is drawn before y. An extra draw
            // anywhere in this loop shifts the values of the sprites after it.
            o->transform().SetPosition({random.Range(-8, 8), random.Range(-4.5f, 4.5f), 0});
            o->transform().SetLocalScale(Vec3(random.Range(0.3f, 0.8f)));
            if (i % 2) o->transform().SetLocalRotation(QuatFromZDegrees(random.Range(0, 360)));
            auto* s = o->AddComponent<SpriteRenderer>();
            // Multiples of 3 become squares: 67 squares and 133 circles.
            s->sprite = SpriteRef(i % 3 ? "builtin/circle" : "builtin/square");
            s->color = {random.Next(), random.Next(), random.Next(), 1};
            // Orders cycle through 0 to 6, so neighbours in creation order land in different
            // sorting layers of the frame.
            s->sortingOrder = i % 7;
        }
        for (int i = 0; i < 40; ++i) {
            auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
            // Heights run from -4 to 3.8, and the middle point sits 0.5 above the ends.
            float y = -4 + i * 0.2f;
            line->positions = {{-6, y, 0}, {0, y + 0.5f, 0}, {6, y, 0}};
            line->startWidth = line->endWidth = 0.05f;
        }
        for (int i = 0; i < 2; ++i) {
            Object* o = world.CreateObject("Particles");
            o->transform().SetPosition({i ? 3.f : -3.f, 0, 0});
            auto* ps = o->AddComponent<ParticleSystem>();
            ps->rateOverTime = 60;
            ps->startSpeed = MinMaxFloat(1, 3);
            ps->Simulate(1);
        }
        Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 60; ++i) {
            Object* o = world.CreateObject("Image", canvas);
            auto* rt = o->AddComponent<RectTransform>();
            // Ten columns by six rows, using integer division for the row: image 37 is column 7,
            // row 3, at (500, -260).
            rt->anchoredPosition = {-900 + (i % 10) * 200, -500 + (i / 10) * 80};
            rt->sizeDelta = {150, 60};
            o->AddComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 0.8f};
        }
        for (int i = 0; i < 30; ++i) {
            Object* o = world.CreateObject("Text", canvas);
            auto* rt = o->AddComponent<RectTransform>();
            // Six columns by five rows: text 29 is column 5, row 4, at (900, 420).
            rt->anchoredPosition = {-900 + (i % 6) * 360, 100 + (i / 6) * 80};
            rt->sizeDelta = {340, 70};
            auto* t = o->AddComponent<Text>();
            t->text = "Level " + std::to_string(i + 1) + " <color=#FFD040>3 stars</color>";
            t->fontSize = 40;
            t->outlineWidth = i % 2 ? 3.f : 0.f;
        }
        world.Frame(1.f / 60);
        render->DrawFrame();  // rasterises the glyphs once
    }
};

}  // namespace benchscene
