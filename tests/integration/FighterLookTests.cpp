// What a player sees of two fighters facing each other in the tutorial's dojo, read off an
// offscreen frame of the real game: bodies in their colours, darker outlines around them, and
// the eyes white on the side of the head each fighter faces.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/fighter/Eyes.h"
#include "game/fighter/HumanidController.h"

namespace {
struct Rgb {
    float r, g, b;
};

class FighterLook : public ::testing::Test {
protected:
    Rgb At(engine::Vec3 world) const {
        engine::Vec2 p = camera->WorldToScreenPoint(world);
        uint32_t c = frame->PixelAt(static_cast<int>(p.x), frame->height() - 1 - static_cast<int>(p.y));
        return {(c & 0xff) / 255.f, ((c >> 8) & 0xff) / 255.f, ((c >> 16) & 0xff) / 255.f};
    }
    static bool Near(Rgb a, engine::Color b, float tolerance = 0.12f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    static float Brightness(Rgb c) { return c.r + c.g + c.b; }

    GameRun run;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Bitmap> frame;
};
}  // namespace

TEST_F(FighterLook, TwoFightersFacingEachOtherShowTheirColoursOutlinesAndEyes) {
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.RunUntil(GameManager::GameStates::Tutorial, 20));
    run.Frames(300);  // walked to their spawn points and standing in guard
    camera = engine::Camera::Main(*run.world);
    ASSERT_NE(camera, nullptr);
    auto* render = run.world->GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render->DrawFrame());
    frame = render->ReadPixels();
    ASSERT_NE(frame, nullptr);

    for (auto& handle : {run.registry().teamOneControllers.at(0), run.registry().teamTwoControllers.at(0)}) {
        auto* fighter = static_cast<HumanidController*>(handle.Get());
        SCOPED_TRACE(fighter->object().tag);
        engine::Transform* torso = fighter->GetLimbTransformFromRbsEnum(HumanidController::Rbs::Torso);
        engine::Transform* head = fighter->GetLimbTransformFromRbsEnum(HumanidController::Rbs::Head);
        ASSERT_TRUE(torso && head);

        const engine::Vec3 middle = torso->position();
        EXPECT_TRUE(Near(At(middle), fighter->color)) << "the body wears the fighter's colour";
        // Walking sideways out of the body, the first pixel of another colour is its outline:
        // darker than the body.
        Rgb edge{};
        for (float dx = 0.02f; dx < 1.f; dx += 0.01f) {
            edge = At(middle + engine::Vec3(dx, 0, 0));
            if (!Near(edge, fighter->color)) break;
        }
        EXPECT_LT(Brightness(edge), fighter->color.r + fighter->color.g + fighter->color.b - 0.2f) << "an outline";

        auto* eyes = fighter->object().GetComponentInChildren<Eyes>();
        ASSERT_NE(eyes, nullptr);
        // Each eyeball shows white around a dark pupil; together they sit on the facing side.
        float eyesX = 0;
        for (auto& eyeBall : eyes->eyeBalls) {
            ASSERT_TRUE(eyeBall);
            const engine::Vec3 eye = eyeBall->transform().position();
            bool white = false, dark = false;
            for (float dx = -0.03f; dx <= 0.03f; dx += 0.01f)
                for (float dy = -0.03f; dy <= 0.03f; dy += 0.01f) {
                    float b = Brightness(At(eye + engine::Vec3(dx, dy, 0)));
                    white |= b > 2.7f;
                    dark |= b < 0.6f;
                }
            EXPECT_TRUE(white && dark) << "an eyeball with its pupil";
            eyesX += eye.x / 2;
        }
        EXPECT_EQ(eyesX > head->position().x, fighter->facingRight) << "the eyes sit on the side the fighter faces";
    }
}
