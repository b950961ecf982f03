/*
 * Turns key edges into button levels and latches each level until the fighter reads it. Update
 * hands both keys to RouteKey, which goes through the registry's team setters and not straight to
 * this object's latches. Set and Read share frame stamps, so a press and release inside one frame
 * still shows as a press.
 */
#include "game/control/PlayerInput.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/control/ControllerBase.h"
#include "game/core/LoadedLevelManager.h"

void TapLatch::Set(bool down) {
    if (down) {
        if (down_ && !releaseWaiting_) return;  // a level written again is no new press
        down_ = true;
        releaseWaiting_ = false;
        pressFrame_ = engine::Time::frameCount();
        seenFrame_ = 0;
    } else if (down_ && seenFrame_ == 0 && pressFrame_ == engine::Time::frameCount()) {
        // The level stays down and the release waits for Read; a release in a later frame, or
        // after a read, takes effect at once.
        releaseWaiting_ = true;
    } else {
        down_ = false;
    }
}

bool TapLatch::Read() {
    const uint64_t now = engine::Time::frameCount();
    // Tap in frame 10, unread: a first read in 11 still answers down (11 > 11 fails) and stamps
    // 11, so 12 answers up. A first read in 12 drops the tap (12 > 11).
    if (releaseWaiting_ && now > (seenFrame_ != 0 ? seenFrame_ : pressFrame_ + 1)) {
        down_ = false;
        releaseWaiting_ = false;
    }
    if (down_ && seenFrame_ == 0) seenFrame_ = now;
    return down_;
}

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
        // Any team value other than 1 lands on team two's setters.
        bool teamOne = controller->team == 1;
        if (offense) teamOne ? registry->SetTeamOneOffenseDown(value) : registry->SetTeamTwoOffenseDown(value);
        else teamOne ? registry->SetTeamOneDefenseDown(value) : registry->SetTeamTwoDefenseDown(value);
    }
}
