/*
 * Starts screen actions through UiManager and polls inTransition until it clears, so a graph step
 * lasts as long as its transition; without a manager the action task ends and the condition is
 * false.
 */
#include "game/ui/UiGraphTasks.h"

void UiAction::Start() {
    firstStep_ = true;
    if (UiManager* ui = UiManager::i.Get()) ui->DoUiAction(uiAction);
    else End();
}

void UiAction::Step() {
    if (firstStep_) {
        firstStep_ = false;
        return;
    }
    UiManager* ui = UiManager::i.Get();
    if (!ui || !ui->inTransition) End();
}

void PauseControl::Start() {
    // Without a TimeManager nothing is paused, yet the task still ends and the graph moves on.
    if (TimeManager* time = tmi.Get()) doPause ? time->PauseGamePlay() : time->UnpauseGamePlay();
    End();
}

bool IsInTransitionToStateAndIsInTransition::Check() {
    const UiManager* ui = UiManager::i.Get();
    return ui && ui->inTransitionToState == inTransitionToState && ui->inTransition == isUiInTransition;
}
