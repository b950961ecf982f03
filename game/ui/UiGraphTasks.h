#pragma once
// The game-flow graph's tasks that touch the UI: run a screen action and wait for its end,
// pause or resume gameplay, and ask whether a transition towards a state is running. Authored
// as {"action": "UiAction", "uiAction": "TitleScreenIn"} and so on.
#include "engine/base/Handle.h"
#include "engine/graph/Task.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/ui/UiManager.h"

struct UiAction : engine::ActionTask {
    UiManager::UiActions uiAction = UiManager::UiActions::GameStartScreenTransition;
    static void Fields(engine::FieldList<UiAction>& f) { f("uiAction", &UiAction::uiAction); }
    void Start() override;
    /// Ends (success) from the next tick on, once no transition runs.
    void Step() override;

private:
    bool firstStep_ = true;
};

struct PauseControl : engine::ActionTask {
    engine::Handle<TimeManager> tmi;
    bool doPause = false;
    static void Fields(engine::FieldList<PauseControl>& f) { f("doPause", &PauseControl::doPause); }
    void Init() override { tmi = TimeManager::i; }
    void Start() override;
};

struct IsInTransitionToStateAndIsInTransition : engine::ConditionTask {
    GameManager::GameStates inTransitionToState = GameManager::GameStates::GameStart;
    bool isUiInTransition = false;
    static void Fields(engine::FieldList<IsInTransitionToStateAndIsInTransition>& f) {
        using C = IsInTransitionToStateAndIsInTransition;
        f("inTransitionToState", &C::inTransitionToState)("isUiInTransition", &C::isUiInTransition);
    }
    bool Check() override;
};
