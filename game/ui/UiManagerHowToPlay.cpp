// The how-to-play screen's handlers: its back and take-over buttons and the take-over icons.
#include "game/core/GameManager.h"
#include "game/ui/HowToPlay.h"
#include "game/ui/UiManager.h"

namespace {
// Passes the how-to-play screen's presses on to its HowToPlay component, which is looked up by
// path on each call and may be null. The take-over icons follow that component's flag, and
// stopping hands control back before the game manager ends the round.
HowToPlay* Screen(const UiManager& ui) {
    engine::Object* screen = ui.Child("How To Play");
    return screen ? screen->GetComponent<HowToPlay>() : nullptr;
}
}  // namespace

void UiManager::HowToPlayBackButtonPressed() { DojoHomeButtonPressed(); }

void UiManager::HowToPlayTakeOverButtonPressed() {
    if (!InputOpen()) return;
    HowToPlay* howToPlay = Screen(*this);
    if (!howToPlay) return;
    howToPlay->TakeOver();
    // The flag is read after TakeOver has run, so the icon shows the resulting state.
    SetTakeOverButtonState(howToPlay->takeOver);
}

void UiManager::SetTakeOverButtonState(bool takeOver) {
    SetChildActive("How To Play/Take Over/Button/Parts/Icon", !takeOver);
    SetChildActive("How To Play/Take Over/Button/Parts/Icon 2", takeOver);
}

void UiManager::StopHowToPlay() {
    GameManager* game = GameManager::i.Get();
    // Comes before the game check so that control is released even without a game manager.
    if (HowToPlay* howToPlay = Screen(*this)) howToPlay->ReleaseControl();
    if (!game) return;
    game->StopHowToPlayRound(false);
    game->newFight = true;
}
