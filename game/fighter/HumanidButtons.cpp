// The fighter's two buttons: the levels read once a frame become one button state, and in
// development the presses are mirrored onto the on-screen fight buttons.
#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/fighter/HumanidController.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/SkrimInputButton.h"
#include "game/ui/UiManager.h"

namespace {
using AnimStates = HumanidController::AnimStatesBase;

// A timer stops at exactly 0, which means its window is closed: 0.01 less a frame of 0.016 gives
// 0, not a negative value.
void CountDown(float& timer, float seconds) {
    if (timer > 0) timer = std::max(0.f, timer - seconds);
}

// A press opens a double-tap window; a press inside it is the double tap and closes it.
bool PressDoubleTap(float& timer, float buffer) {
    // Closing the window on the second press makes a third quick press start a new pair instead of
    // counting as another double tap.
    if (timer > 0) {
        timer = 0;
        return true;
    }
    timer = buffer;
    return false;
}
}  // namespace

// Must run once a frame, since presses are found by comparing with the levels stored at the end of
// the previous run.
void HumanidController::ApplyButtonRules() {
    PhysInput* source = input.Get();
    if (!source) return;
    const bool offense = source->isOffenseDown();
    const bool defense = source->isDefenseDown();

    // Double taps are timed in real time; the both-buttons window in game time, which slow
    // motion stretches.
    CountDown(defenseDoubleDownTime, engine::Time::unscaledDeltaTime());
    CountDown(offenseDoubleDownTime, engine::Time::unscaledDeltaTime());
    CountDown(bothDownTime, engine::Time::deltaTime());

    bool both = false, defenseDouble = false, offenseDouble = false;
    const bool defensePressed = defense && !previousDefense;
    const bool offensePressed = offense && !previousOffense;

    if (!defense) {
        defensePressedLast = false;
    } else if (defensePressed) {
        // Pressing one button closes the other's double-tap window, so offense, defense, offense
        // in quick succession is not a double tap.
        offenseDoubleDownTime = 0;
        defensePressedLast = true;
        // The window may have been opened by either button, so it is not enough alone: offense
        // must still be held now.
        if (bothDownTime > 0) both = offense;
        else bothDownTime = bothDownBuffer;
        defenseDouble = PressDoubleTap(defenseDoubleDownTime, doubleDownBuffer);
    } else {
        // A held button carries its state over from the last frame. Both lasts only while the two
        // stay down.
        both = previousBothDown && offense;
        defenseDouble = previousDefenseDouble;
    }

    if (offensePressed) {
        defenseDoubleDownTime = 0;
        defensePressedLast = false;
        // An offense press ends a held defense double tap, but not one completed by a defense
        // press in this same frame.
        if (!defensePressed) defenseDouble = false;
        // A window the defense press opened in this same frame counts: both pressed together.
        if (bothDownTime > 0) both = both || defense;
        else bothDownTime = bothDownBuffer;
        offenseDouble = PressDoubleTap(offenseDoubleDownTime, doubleDownBuffer);
    } else if (offense) {
        both = both || (previousBothDown && defense);
        // The held double is inherited from the stored flag, so ResetOffenseDoubleDown ends it
        // while the button is still down.
        if (!defensePressed) offenseDouble = previousOffenseDouble;
    }

    // The first match wins, and what is left is defense held. If offense is held and defense is
    // pressed after the both window has closed, the result is DefenceDown; pressing offense again
    // gives OffenseDown. The Up states last one frame, because the flags they test are overwritten
    // below.
    AnimStates next = AnimStates::DefenceDown;
    if (both) next = AnimStates::BothDown;
    else if (defenseDouble) next = AnimStates::DefenseDoubleDown;
    else if (!offense && previousDefenseDouble) next = AnimStates::DefenseDoubleUp;
    else if (offenseDouble) next = AnimStates::OffenseDoubleDown;
    else if (!defense && previousOffenseDouble) next = AnimStates::OffenseDoubleUp;
    else if (offense && !defensePressedLast) next = AnimStates::OffenseDown;
    else if (!defense && previousOffense) next = AnimStates::OffenseUp;
    else if (!defense) next = AnimStates::Idle;
    SetAnimationBase(next);

    previousOffense = offense;
    previousDefense = defense;
    previousOffenseDouble = offenseDouble;
    previousDefenseDouble = defenseDouble;
    previousBothDown = both;
}

void HumanidController::MirrorKeysToScreenButtons() {
    const GameManagerDebug* debug = gmd.Get();
    PhysInput* source = input.Get();
    if (isAi || !source || !debug || !debug->debugScreenshots || !debug->keyPresses) return;
    // The lookup repeats on each call until both buttons are found. Leaving early keeps the stored
    // levels, so a key still held when the UI appears is mirrored then.
    if (!offenseButton || !defenseButton) {
        engine::Object* ui = UiManager::i ? &UiManager::i->object() : nullptr;
        if (!ui) return;
        const GameManager* game = GameManager::i.Get();
        const bool onePlayer = !game || game->currentGameMode == GameManager::GameMode::OnePlayer;
        const char* prefix = onePlayer ? "One Player Controls/" : object().tag == "Player1" ? "Two Player Controls/1 " : "Two Player Controls/2 ";
        auto find = [&](const char* button) {
            engine::Object* o = ui->FindChild(std::string(prefix) + button);
            return o ? o->GetComponent<SkrimInputButton>() : nullptr;
        };
        offenseButton = find("Offense Button");
        defenseButton = find("Defense Button");
    }
    auto mirror = [](SkrimInputButton* button, bool down, bool wasDown) {
        // Only a change of level is passed on, so holding a key sends one OnDown. The comparison
        // uses its own pair of stored levels, separate from those ApplyButtonRules overwrites.
        if (!button || down == wasDown) return;
        down ? button->OnDown() : button->OnUp();
    };
    const bool offense = source->isOffenseDown();
    const bool defense = source->isDefenseDown();
    mirror(offenseButton.Get(), offense, keyPreviousOffense);
    mirror(defenseButton.Get(), defense, keyPreviousDefense);
    keyPreviousOffense = offense;
    keyPreviousDefense = defense;
}
