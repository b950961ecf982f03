/*
 * Runs the authored main camera through its fitting, zoom punch, shake and bounds check, together
 * with the scenery that depends on it: parallax layers, clouds and the endless floor. The fixture
 * builds the camera from the scene file into a fresh world and fixes its level size and zoom
 * values, on which the expected numbers rest. Tests then change the camera or move objects, run
 * frames so that components can react, and compare positions and sizes. Components need a first
 * frame before a change whose effect is measured against their starting state.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "game/levels/CameraManager.h"
#include "game/levels/Cloud.h"
#include "game/levels/FloorsManager.h"
#include "game/levels/ParallaxLayer.h"
#include "game/levels/ParallaxOption.h"
#include "tests/game/core/GameWorld.h"

namespace {
/// The Game scene's main camera as authored (rig, parallax option and camera manager) in a
/// world of its own on a 16:9 headless screen, with the hub's cloud values.
class GameCamera : public ::testing::Test {
protected:
    void SetUp() override {
        run.world = std::make_unique<engine::World>();
        run.world->AddSystem<engine::RenderSystem>(*run.world);
        const engine::Json scene = engine::Assets::LoadJson("scenes/Game.json");
        // Only the camera object is built, so nothing else from the scene can influence the
        // results. Building it also sets the CameraManager instance read next.
        for (const engine::Json& o : scene["objects"])
            if (o.value("name", "") == "Main Camera") run.world->BuildFromJson(o, "scenes/Game.json");
        ASSERT_NE(CameraManager::i.Get(), nullptr);
        manager = CameraManager::i.Get();
        camera = manager->mainCamera.Get();
        ASSERT_NE(camera, nullptr);
        // The expected sizes and bounds are worked out for this shape of screen; another aspect
        // would make them wrong.
        ASSERT_NEAR(camera->aspect(), 16.f / 9.f, 1e-4f);
        // With level size 5 and a zoom of 0.5, a punch takes the view to 4.5 and lets it return
        // within 0.4 s.
        manager->SetLevelOrthoSize(5);
        manager->zoomOrthoAmount = 0.5f;
        manager->zoomOrthoSizeTime = 0.4f;
    }
    float Size() const { return camera->orthographicSize; }
    engine::Object* Piece(const char* name, const char* layer) {
        engine::Object* o = run.world->CreateObject(name);
        // The layer is set before the component is added, because ParallaxLayer picks its follow
        // factor by layer.
        o->layer = engine::Layers::NameToLayer(layer);
        o->AddComponent<ParallaxLayer>();
        return o;
    }
    engine::Object* MakeCloud(Cloud::Distance distance, bool movingLeft) {
        engine::Object* o = run.world->CreateObject("Cloud");
        o->AddComponent<engine::SpriteRenderer>()->sprite = engine::SpriteRef("builtin/square");
        Cloud* cloud = o->AddComponent<Cloud>();
        cloud->distance = distance;
        cloud->cloudsMovingLeft = movingLeft;
        cloud->boundry = 15;
        cloud->verticalRangeMin = 1;
        cloud->speedRange = 0.5f;
        return o;
    }

    GameWorld run;
    CameraManager* manager = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(GameCamera, FitsTheArenaWidthNeverBelowTheDefaultView) {
    struct Case {
        float width, size;
    };
    // The fitted size is half the view height: width / (2 * 16/9). A width of 20 gives 5.625 and
    // 16 gives exactly 4.5; 10 would give 2.8125 and is raised to the default 4.5, as is 0.
    const Case cases[] = {{10, 4.5f}, {16, 4.5f}, {20, 5.625f}, {0, 4.5f}};
    for (const Case& c : cases) {
        manager->SetContentFitter(c.width);
        EXPECT_FLOAT_EQ(manager->levelOrthoSize, c.size) << c.width;
        EXPECT_FLOAT_EQ(Size(), c.size) << c.width;
    }
}

TEST_F(GameCamera, ASecondZoomPunchStartsAgainFromTheZoomedSize) {
    manager->DoZoom();
    EXPECT_FLOAT_EQ(Size(), 4.5f);
    run.Frames(12);  // 0.2 s: half way back
    EXPECT_GT(Size(), 4.5f);
    EXPECT_LT(Size(), 5.f);
    manager->DoZoom();
    // The punch is taken from the level size, 5 - 0.5, and not from the half-recovered one, so
    // repeated punches do not add up.
    EXPECT_FLOAT_EQ(Size(), 4.5f);
    // Half a second, longer than the 0.4 s return.
    run.Frames(30);
    EXPECT_FLOAT_EQ(Size(), 5.f);
}

TEST_F(GameCamera, AZoomPunchNeverTakesTheSizeToZeroAndIsOffWithoutDoZoom) {
    // More than the level size itself: 5 - 7 would be -2, which is no usable view.
    manager->zoomOrthoAmount = 7;
    manager->DoZoom();
    EXPECT_GT(Size(), 0.f);
    // Lets the first punch run out, so the size of 5 below shows that the second call did nothing.
    run.Frames(30);
    manager->doZoom = false;
    manager->DoZoom();
    EXPECT_FLOAT_EQ(Size(), 5.f);
}

TEST_F(GameCamera, ParallaxLayersFollowTheCameraByTheirLayerFactorAndShrinkWhenZoomedIn) {
    engine::Object* far = Piece("Far", "Background 2");
    engine::Object* plain = Piece("Plain", "Default");
    // Gives the layers a frame at the starting camera position and size before either changes.
    run.Frames(1);
    camera->transform().SetPosition(camera->transform().position() + engine::Vec3(1, 0, 0));
    manager->SetLevelOrthoSize(4);
    run.Frames(1);
    EXPECT_FLOAT_EQ(far->transform().position().x, manager->background2Speed);
    // Going from 5 to 4 shrinks the view by a fifth, and the layer takes its factor's share of
    // that: a factor of 0.5 would give a scale of 0.9.
    EXPECT_FLOAT_EQ(far->transform().localScale().x, 1 - 0.2f * manager->background2Speed);
    EXPECT_FLOAT_EQ(plain->transform().position().x, 0.f);
    EXPECT_FLOAT_EQ(plain->transform().localScale().x, 1.f);
    manager->SetLevelOrthoSize(5);
    run.Frames(1);
    EXPECT_FLOAT_EQ(far->transform().localScale().x, 1.f);
}

// The builder makes the background before it fits the camera to the new arena.
TEST_F(GameCamera, AParallaxLayerBuiltBeforeTheFitTakesTheFittedSize) {
    manager->SetLevelOrthoSize(6);  // the previous, wider arena
    engine::Object* far = Piece("Far", "Background 2");
    // The size changes before the layer's first frame. Had the layer kept 6 as its reference, 5
    // would count as zoomed in and its scale would drop below 1.
    manager->SetLevelOrthoSize(5);
    run.Frames(3);
    EXPECT_FLOAT_EQ(far->transform().localScale().x, 1.f);
}

TEST_F(GameCamera, ACloudPastTheFarEdgeComesBackInFromItsOwnSide) {
    engine::Object* left = MakeCloud(Cloud::Distance::near, true);
    engine::Object* right = MakeCloud(Cloud::Distance::far, false);
    run.Frames(1);
    float boundry = left->GetComponent<Cloud>()->boundry;
    // Both clouds are put two units past the edge they drift towards.
    left->transform().SetPosition({-boundry - 2, 3, 0});
    right->transform().SetPosition({boundry + 2, 3, 0});
    run.Frames(1);
    EXPECT_FLOAT_EQ(left->transform().position().x, boundry + 0.5f);  // the sprite is one unit wide
    EXPECT_FLOAT_EQ(right->transform().position().x, -boundry - 0.5f);
    const Cloud& far = *right->GetComponent<Cloud>();
    const Cloud& near = *left->GetComponent<Cloud>();
    // Far clouds have a ceiling two units lower than near ones.
    EXPECT_FLOAT_EQ(far.TopLimit(0.5f), near.TopLimit(0.5f) - 2);
    EXPECT_GE(right->transform().position().y, far.verticalRangeMin + 0.5f);
    // The new height may be anywhere in the range; the max covers a ceiling that falls below the
    // lowest height.
    EXPECT_LE(right->transform().position().y, std::max(far.verticalRangeMin + 0.5f, far.TopLimit(0.5f)));
}

// The authored camera starts at (0, 2) with size 4.5: a view 16 by 9 units, x -8..8, y -2.5..6.5.
TEST_F(GameCamera, OutOfBoundsIsTheStartViewGrownByTwoUnits) {
    engine::Object* probe = run.world->CreateObject("Probe");
    struct Case {
        engine::Vec3 at;
        bool out;
    };
    // Grown by two units, the limits are x -10 to 10 and y -4.5 to 8.5. The probes sit 0.1 to
    // either side of them.
    const Case cases[] = {{{0, 0, 0}, false},   {{9.9f, 0, 0}, false}, {{10.1f, 0, 0}, true},
                          {{-10.1f, 0, 0}, true}, {{0, 8.4f, 0}, false}, {{0, -4.6f, 0}, true}};
    for (const Case& c : cases) {
        probe->transform().SetPosition(c.at);
        EXPECT_EQ(manager->IsTransformOutOfBounds(probe->transform()), c.out) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(GameCamera, TheWinShakeIsAuthored) {
    manager->DoShake("Win Shake");
    // Checked without running a frame, so the shake must begin within the call itself.
    EXPECT_TRUE(manager->CameraShake()->isShaking());
}

TEST_F(GameCamera, TheEndlessFloorKeepsTilesUnderTheViewOnly) {
    const char* tile = "templates/arena/clifftop/floor-small.json";  // an 11-unit tile
    engine::Object* floors = run.world->CreateObject("Floors");
    run.world->Instantiate(*engine::Assets::Load<engine::Template>(tile), floors);
    // This local hides the fixture's camera manager of the same name; the camera used below is
    // still the fixture's.
    FloorsManager* manager = floors->AddComponent<FloorsManager>();
    manager->floorPrefab = engine::AssetRef<engine::Template>(tile);
    // The jumps of 30 and 42 units are wider than the 16-unit view, so the tiles have to catch up
    // with a view that has moved off them entirely.
    for (float cameraX : {0.f, 30.f, -12.f}) {
        camera->transform().SetPosition({cameraX, 2, -10});
        run.Frames(10);
        engine::Vec2 min, max;
        camera->OrthographicBounds(min, max);
        // Both start at the opposite edge of the view, so an empty floor list fails the coverage
        // checks below.
        float low = max.x, high = min.x;
        for (const auto& handle : manager->floors) {
            ASSERT_TRUE(handle) << cameraX;
            engine::Bounds b = handle->bounds();
            // A tile may stay only while it touches the view widened by floorBuffer on each side.
            EXPECT_TRUE(b.min().x <= max.x + manager->floorBuffer && b.max().x >= min.x - manager->floorBuffer) << cameraX;
            low = std::min(low, b.min().x), high = std::max(high, b.max().x);
        }
        EXPECT_LE(low, min.x - manager->floorBuffer) << cameraX;
        EXPECT_GE(high, max.x + manager->floorBuffer) << cameraX;
    }
}
}  // namespace
