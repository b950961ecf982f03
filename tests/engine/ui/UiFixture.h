#pragma once
// A fresh World with a RenderSystem drawing offscreen at 320×180 pixels (a sixth of the
// 1920×1080 reference, so one pixel is six canvas units), a black camera and a UiSystem.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "tests/engine/render/Pixels.h"
#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace uitest {

using rendertest::ExpectRgb;
using rendertest::Rgba;

class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 180;
    static constexpr float kUnitsPerPixel = 6;

    void SetUp() override {
        engine::Assets::SetRoot(FIGHTER_TEST_DATA);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        render = &world.AddSystem<engine::RenderSystem>(world);
        render->UseOffscreen(kWidth, kHeight);
        ui = &world.AddSystem<engine::UiSystem>(world);
        auto* cam = world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        cam->object().tag = "MainCamera";
        cam->backgroundColor = engine::Color::Black();
    }

    /// Builds an object tree; a content fault fails the test with the logged message.
    engine::Object* Build(const std::string& json) {
        engine::Log::SetCapture(true);
        engine::Object* o = world.BuildFromJson(engine::Json::parse(json), "test.json");
        if (!o) throw std::runtime_error("build failed: " + engine::Log::TakeCaptured());
        return o;
    }
    /// A canvas around `children` (a JSON array of objects).
    engine::Object* BuildCanvas(const std::string& children) {
        return Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": )" + children + "}");
    }
    /// Screen pixels of a point given in canvas units from the screen centre.
    static engine::Vec2 Screen(engine::Vec2 canvasFromCentre) {
        return engine::Vec2(kWidth, kHeight) * 0.5f + canvasFromCentre / kUnitsPerPixel;
    }
    void Frame() { world.Frame(1.f / 60); }
    /// Draws a frame (after a layout pass) and keeps it for PixelOfFrame.
    void Draw() {
        Frame();
        render->DrawFrame();
        frame = render->ReadPixels();
    }
    Rgba PixelOfFrame(engine::Vec2 canvasFromCentre) const {
        return rendertest::PixelUnder(*frame, Screen(canvasFromCentre));
    }
    Rgba PixelAt(engine::Vec2 canvasFromCentre) {
        Draw();
        return PixelOfFrame(canvasFromCentre);
    }
    void Tap(int finger, engine::Vec2 canvasFromCentre) {
        ui->PointerDown(finger, Screen(canvasFromCentre));
        ui->PointerUp(finger, Screen(canvasFromCentre));
        Frame();
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::UiSystem* ui = nullptr;
    std::shared_ptr<engine::Bitmap> frame;
};

}  // namespace uitest
