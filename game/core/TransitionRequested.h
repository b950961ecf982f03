#pragma once
// The game-flow graph's condition: the hub's transitionTo holds this state. Authored as
// {"condition": "IsTransitionTo", "state": "Pause"}.
#include "engine/graph/Task.h"
#include "game/core/GameManager.h"

struct IsTransitionTo : engine::ConditionTask {
    GameManager::FSMTransitionTo state = GameManager::FSMTransitionTo::None;
    static void Fields(engine::FieldList<IsTransitionTo>& f) { f("state", &IsTransitionTo::state); }
    bool Check() override {
        GameManager* game = GameManager::NullProofI();
        return game && game->transitionTo == state;
    }
};
