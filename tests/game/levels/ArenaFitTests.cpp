#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/render/Camera.h"
#include "game/levels/CameraManager.h"
#include "engine/ui/Image.h"
#include "game/levels/ParallaxLayer.h"
#include "game/ui/UiManager.h"

using Size = LevelData::ArenaSizes;

// Every world-0 arena past the Ruins in every size, built by the level builder: both walls stand
// inside the view the camera is fitted to, the smaller layouts keep the default view, and the
// scenery carries its parallax layers. (The Ruins layouts, once loaded, stay loaded for the whole
// run; the builder's own tests start from them unloaded.)
TEST_F(LevelRun, EveryArenaAndSizeFitsBetweenItsWallsInTheView) {
    const auto& arenas = LevelsManager::i->WorldData(0).arenas;
    ASSERT_EQ(arenas.size(), 7u);
    for (size_t a = 2; a < arenas.size(); ++a)
        for (Size size : {Size::Small, Size::Medium, Size::Large}) {
            LevelData level = arenas[a].levels.at(0);
            level.arenaSize = size;
            Build(arenas[a], level);
            run.Frames(2);
            std::string label = arenas[a].name + " " + std::string(engine::EnumToString(size));
            const CameraManager& camera = *CameraManager::i;
            engine::Vec2 min, max;
            camera.mainCamera->OrthographicBounds(min, max);
            LoadedLevelManager& registry = run.registry();
            ASSERT_TRUE(registry.leftWall && registry.rightWall) << label;
            EXPECT_GE(registry.leftWall->bounds().min().x, min.x) << label;
            EXPECT_LE(registry.rightWall->bounds().max().x, max.x) << label;
            if (size == Size::Large) {
                EXPECT_GT(camera.levelOrthoSize, camera.defaultOrthoSize) << label;
            } else {
                EXPECT_FLOAT_EQ(camera.levelOrthoSize, camera.defaultOrthoSize) << label;
            }
            bool parallax = false;
            for (engine::Object* piece : LevelBuilder::ArenaRoot()->object().children())
                parallax |= piece->GetComponent<ParallaxLayer>() != nullptr;
            EXPECT_TRUE(parallax) << label;
        }
}

TEST_F(LevelRun, TheFightHudSlotsTakeTheLoadedArenasCircle) {
    const ArenaData& clifftop = Arena(2);
    Build(clifftop, clifftop.levels.at(0));
    run.Frames(2);
    engine::Object* slot = UiManager::i->Child("Gameplay Hud/Player 2/Points Base/3");
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->GetComponent<engine::Image>()->sprite.path(), clifftop.hudCircleBase);
    UiManager::i->SetChildActive("Gameplay Hud", true);  // the HUD shows for the fight
    EXPECT_EQ(slot->GetComponent<engine::Image>()->sprite.path(), clifftop.hudCircleBase);
}
