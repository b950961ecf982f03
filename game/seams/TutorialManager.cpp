/*
 * Watches the tutorial fight each frame and, once team 2 is knocked, stops the controllers, takes
 * the gameplay UI out and plays the level-end screen with its stars. Watching works only in the
 * Tutorial state.
 */
#include "game/seams/TutorialManager.h"

#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Singleton.h"
#include "game/ui/UiManager.h"

engine::Handle<TutorialManager> TutorialManager::i;

void TutorialManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

void TutorialManager::Update() {
    GameManager* game = GameManager::i.Get();
    const LoadedLevelManager* level = LoadedLevelManager::I();
    UiManager* ui = UiManager::i.Get();
    if (!watching_ || !game || !level || !ui || game->currentState != GameManager::GameStates::Tutorial) return;
    if (!level->IsTeamKnocked(2)) return;
    // Cleared before anything else, so later frames with the team still down do not start the
    // ending again.
    watching_ = false;
    game->DectivateControllers(false, game->currentGameMode == GameManager::GameMode::OnePlayer);
    // The handle lets the callback find out whether this component still exists when the UI has
    // gone out.
    ui->DoUiAction(UiManager::UiActions::GameplayUiOut, [me = engine::Handle<TutorialManager>(this)] {
        if (TutorialManager* tutorial = me.Get()) tutorial->TutorialEnd();
    });
}

void TutorialManager::TutorialEnd() {
    UiManager* ui = UiManager::i.Get();
    if (!ui) return;
    ui->ProcessTweenGroup("Tutorial", "Out", [] {
        if (UiManager* now = UiManager::i.Get()) now->SetChildActive("Tutorial", false);
    });
    ui->SetFightWonText();
    ui->DoUiAction(UiManager::UiActions::LevelEndIn, [] {
        if (UiManager* now = UiManager::i.Get()) now->DoStars();
    });
}
