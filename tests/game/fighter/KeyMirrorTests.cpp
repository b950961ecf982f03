/*
 * Checks that a key press moves the matching on-screen button only when two debug switches are on.
 * The fixture instantiates the UI, spawns a fighter and hands it a GameManagerDebug; the test then
 * drives the fighter's PlayerInput and watches the button's scale tween.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/scene/Object.h"
#include "game/control/PlayerInput.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/SkrimInputButton.h"

using namespace engine;

namespace {
class KeyMirror : public ::testing::Test {
protected:
    void SetUp() override {
        Object* ui = arena.world->Instantiate(*Assets::Load<Template>("ui/UiManager.json"));
        Object* controls = ui->FindChild("One Player Controls");
        controls->SetActive(true);  // shown as in a fight
        offense = controls->FindChild("Offense Button")->GetComponent<SkrimInputButton>();
        debug = arena.world->CreateObject("GameManager")->AddComponent<GameManagerDebug>();
        arena.Frames(1);
        fighter->Activate(false);
        fighter->gmd = debug;
        input = fighter->GetComponent<PlayerInput>();
    }
    /// Presses and releases offense; whether the on-screen button moved each time.
    std::pair<bool, bool> PressAndRelease() {
        input->SetOffenseDown(true);
        arena.Frames(1);
        const bool down = offense->scaleTween.IsActive();
        // Thirty frames let the press tween run out; otherwise the reading after the release could
        // still see it active.
        arena.Frames(30);
        input->SetOffenseDown(false);
        arena.Frames(1);
        const bool up = offense->scaleTween.IsActive();
        arena.Frames(30);
        return {down, up};
    }
    // Must come before fighter, whose initialiser already spawns into it. SetUp fills the pointers
    // below.
    fighter_world::FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    SkrimInputButton* offense = nullptr;
    GameManagerDebug* debug = nullptr;
    PlayerInput* input = nullptr;
};
}  // namespace

TEST_F(KeyMirror, PressesShowOnTheScreenButtonOnlyWithBothSwitchesOn) {
    EXPECT_EQ(PressAndRelease(), std::make_pair(false, false));
    // One switch alone has to leave the button still.
    debug->debugScreenshots = true;
    EXPECT_EQ(PressAndRelease(), std::make_pair(false, false));
    debug->keyPresses = true;
    EXPECT_EQ(PressAndRelease(), std::make_pair(true, true));
}
