/*
 * Polls the input system on each update and fires onBack when the configured key was pressed.
 */
#include "game/ui/BackKey.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void BackKey::Update() {
    const auto* input = object().world().GetSystem<engine::InputSystem>();
    if (input && input->WasKeyPressed(key)) onBack.Invoke(object());
}
