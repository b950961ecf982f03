/*
 * Drives a fighter's button state from raw key events. The fixture boots the game to the title
 * screen, adds an input system and builds a fighter whose PlayerInput joins the team-one list.
 * Each test queues presses and releases, runs a frame so that they are delivered, then reads the
 * down flags.
 */
#include <gtest/gtest.h>

#include "../core/GameWorld.h"
#include "engine/input/InputSystem.h"
#include "game/control/PlayerInput.h"
#include "game/fighter/HumanidController.h"

using namespace engine;

namespace {
/// A returning player's title screen with one team-one fighter whose input reads the "d" and
/// "a" keys, registered as the level builder registers it.
class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        // The first boot stops in the tutorial; the title screen is reached on the second, so both
        // runs are needed.
        run.Start("boot");
        ASSERT_TRUE(run.RunUntil(GameManager::GameStates::Tutorial));
        run.Start("boot");
        ASSERT_TRUE(run.RunUntil(GameManager::GameStates::TitleScreen));
        input = &run.world->AddSystem<InputSystem>(*run.world);
        Object* o = run.world->CreateObject("Fighter");
        o->AddComponent<HumanidController>()->team = 1;
        player = o->AddComponent<PlayerInput>();
        player->offenseKey = "d";
        player->defenseKey = "a";
        run.registry().teamOnePlayerInputs.push_back(player);
    }
    GameWorld run;
    InputSystem* input = nullptr;
    PlayerInput* player = nullptr;
};
}  // namespace

TEST_F(Keys, KeysPressAndReleaseThroughTheTeamButtons) {
    input->Press("d");
    run.Frames(1);
    EXPECT_TRUE(player->isOffenseDown());
    input->Press("a");
    input->Release("d");
    run.Frames(1);
    EXPECT_FALSE(player->isOffenseDown());
    EXPECT_TRUE(player->isDefenseDown());
}

TEST_F(Keys, WhilePausedAPressIsDroppedButItsReleasePasses) {
    input->Press("d");
    run.Frames(1);
    // Paused after the frame that delivered "d", so offense is already held and its release must
    // still get through, or the button would stay down.
    run.game().gameplayPaused = true;
    input->Press("a");
    input->Release("d");
    run.Frames(1);
    EXPECT_FALSE(player->isDefenseDown());
    EXPECT_FALSE(player->isOffenseDown());
}

TEST_F(Keys, ATapWithinOneFrameReadsDownForOneFrameThenUp) {
    input->Press("d");
    input->Release("d");
    // Both events arrive before one frame, so the release has to wait for the next frame or the
    // tap would go unseen.
    run.Frames(1);
    EXPECT_TRUE(player->isOffenseDown());
    run.Frames(1);
    EXPECT_FALSE(player->isOffenseDown());
}
