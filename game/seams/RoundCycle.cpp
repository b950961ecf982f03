/*
 * Switches the fighters' controllers through a round and raises the ready flag once the walk to
 * spawn has had its time.
 */
#include "game/seams/RoundCycle.h"

#include "engine/tween/TweenSystem.h"
#include "game/core/GameManager.h"

void RoundCycle::RoundSetup(GameManager& game) {
    game.roundReadyToStart = false;
    game.SetupControllers();
    // A set-up restarted early must drop the pending call, or the older timer would mark the new
    // round ready too soon.
    game.currentDelayedTween.Kill();
    game.currentDelayedTween = engine::Tweens().DelayedCall(
        game.moveToSpawnTime, [&game] { game.roundReadyToStart = true; },
        {.clock = engine::TweenClock::Scaled, .owner = &game.object()});
}

void RoundCycle::Round(GameManager& game) {
    game.roundReadyToStart = false;
    game.ActivateControllers(false, true);
}

void RoundCycle::RoundEnd(GameManager& game) { game.DectivateControllers(false, true); }
