/*
 * Records each requested action and completes it through a zero-delay tween call, with
 * inTransition held true until then.
 */
#include "game/seams/UiManager.h"

#include "engine/tween/TweenSystem.h"
#include "game/core/Singleton.h"

engine::Handle<UiManager> UiManager::i;

void UiManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::Always); }

void UiManager::DoUiAction(UiActions uiAction, std::function<void()> onFinish) {
    requestedActions.push_back(uiAction);
    inTransition = true;
    engine::Tweens().DelayedCall(
        0,
        [self = engine::Handle<UiManager>(this), onFinish = std::move(onFinish)] {
            // The flag clears before onFinish runs, so a callback that requests another action
            // leaves it true again.
            if (self) self->inTransition = false;
            if (onFinish) onFinish();
        },
        {.clock = engine::TweenClock::Unscaled, .owner = &object()});
}
