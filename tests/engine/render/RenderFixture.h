#pragma once
// A fresh World with a RenderSystem drawing offscreen at 160×120 pixels and a camera at the
// origin showing 16×12 world units, so one world unit is 10 pixels.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Pixels.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sorting.h"
#include "engine/scene/World.h"

namespace rendertest {

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        engine::Assets::SetRoot(FIGHTER_TEST_DATA);
        engine::RegisterRenderTypes();
        engine::SortingLayers::Load(engine::Json::parse(R"({"sortingLayers": ["Outline", "Default", "Front"]})"),
                                    "sorting.json");
        render = &world.AddSystem<engine::RenderSystem>(world);
        render->UseOffscreen(kWidth, kHeight);
        engine::Object* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 6;
        camera->backgroundColor = engine::Color::Black();
    }

    /// Builds an object tree; a content fault fails the test with the logged message.
    engine::Object* Build(const char* json) {
        engine::Log::SetCapture(true);
        engine::Object* o = world.BuildFromJson(engine::Json::parse(json), "test.json");
        if (!o) throw std::runtime_error("build failed: " + engine::Log::TakeCaptured());
        return o;
    }

    /// Draws a frame and reads the pixel under a world point.
    Rgba PixelAt(engine::Vec2 worldPoint) {
        render->DrawFrame();
        frame = render->ReadPixels();
        return PixelOfLastFrame(worldPoint);
    }
    Rgba PixelOfLastFrame(engine::Vec2 worldPoint) const {
        return PixelUnder(*frame, camera->WorldToScreenPoint({worldPoint, 0}));
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Bitmap> frame;
};

}  // namespace rendertest
