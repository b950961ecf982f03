// The handlers of the two control layout screens.
#include "engine/scene/Object.h"
#include "game/core/GameManager.h"
#include "game/ui/ControlCustomizer.h"
#include "game/ui/CustomizableButton.h"
#include "game/ui/UiManager.h"

// Handles the reset and back presses of the one-player and two-player control layout screens. A
// reset goes through the game manager first, and only then are the four preview buttons and the
// sliders refreshed, so that they pick up the new settings. Both back handlers share one exit
// routine, which differs only in the screen, the player-count flag and the closing action.
void UiManager::CustomizeControls2pResetPressed() {
    GameManager* game = GameManager::i.Get();
    if (!InputOpen() || !game) return;
    game->ResetTwoPlayerButtonSettings();
    for (const char* preview : {"Customize Controls 2P/1 Defense Button", "Customize Controls 2P/1 Offense Button",
                                "Customize Controls 2P/2 Defense Button", "Customize Controls 2P/2 Offense Button"})
        if (engine::Object* o = Child(preview))
            if (auto* button = o->GetComponent<CustomizableButton>()) button->SetupButton();
    if (auto* customizer = customizeControls2p.Get<ControlCustomizer>()) customizer->UpdateSliders();
}

void UiManager::CustomizeControls2pBackButtonPressed() {
    LeaveControlsScreen(customizeControls2p, true, UiActions::CustomizeControls2pOut);
}

void UiManager::CustomizeControls1pBackButtonPressed() {
    LeaveControlsScreen(customizeControls1p, false, UiActions::CustomizeControls1pOut);
}

// A missing customizer skips only OnBack; the closing action and the request for Settings still go
// ahead.
void UiManager::LeaveControlsScreen(const engine::ObjectRef& customizer, bool twoPlayer, UiActions out) {
    if (!InputOpen()) return;
    if (auto* c = customizer.Get<ControlCustomizer>()) c->OnBack(twoPlayer);
    DoUiActionThenRequest(out, GameManager::FSMTransitionTo::Settings);
}
