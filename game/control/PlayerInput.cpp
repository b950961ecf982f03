#include "game/control/PlayerInput.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/control/ControllerBase.h"
#include "game/core/LoadedLevelManager.h"

void PlayerInput::Update() {
    engine::World& world = object().world();
    if (const auto* platform = world.GetSystem<engine::Platform>(); platform && platform->IsMobile()) return;
    RouteKey(offenseKey, true);
    RouteKey(defenseKey, false);
}

void PlayerInput::RouteKey(const std::string& key, bool offense) {
    if (key.empty()) return;
    const auto* input = object().world().GetSystem<engine::InputSystem>();
    if (!input) return;
    bool pressed = input->WasKeyPressed(key), released = input->WasKeyReleased(key);
    if (!pressed && !released) return;
    LoadedLevelManager* registry = LoadedLevelManager::I();
    const auto* controller = GetComponentInParent<ControllerBase>();
    if (!registry || !controller) return;
    // A tap within one frame reads as pressed and released: the press goes first.
    for (bool value : {true, false}) {
        if (value ? !pressed : !released) continue;
        bool teamOne = controller->team == 1;
        if (offense) teamOne ? registry->SetTeamOneOffenseDown(value) : registry->SetTeamTwoOffenseDown(value);
        else teamOne ? registry->SetTeamOneDefenseDown(value) : registry->SetTeamTwoDefenseDown(value);
    }
}
