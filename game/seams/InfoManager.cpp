/*
 * Tracks which modes have been announced as unlocked and which alerts are still due. The Create
 * methods fill in missing entries, and the check compares the star total with each mode's price.
 */
#include "game/seams/InfoManager.h"

#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/UiManager.h"

engine::Handle<InfoManager> InfoManager::i;

void InfoManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

void InfoManager::CreateInitialModeUnlockDoneSettings() {
    if (!LevelsManager::i) return;
    // try_emplace keeps an existing entry, so a mode already marked done isn't reset.
    for (const auto& world : LevelsManager::i->gameModes) modeUnlockDone.try_emplace(world.modeName, false);
}

void InfoManager::CreateInitialAlertNeededSettings() {
    for (const auto& key : alertKeys) alertNeeded.try_emplace(key, true);
}

void InfoManager::CheckForTriggedModeUnlocks() {
    LevelsManager* levels = LevelsManager::i.Get();
    UiManager* ui = UiManager::i.Get();
    if (!levels) return;
    int stars = levels->GetNumberOfStarsAchievedAllModes();
    bool opened = false;
    // With 12 stars, an unmarked mode costing 10 opens and one costing 15 waits. Marked modes are
    // skipped, so saving and menu refresh happen only on a new unlock.
    for (const auto& world : levels->gameModes)
        if (!modeUnlockDone[world.modeName] && stars >= world.starsToUnlock) opened = modeUnlockDone[world.modeName] = true;
    if (!opened) return;
    if (GameManager* game = GameManager::i.Get()) game->SaveModeUnlockSettings();
    if (ui) ui->SetupCampaignModes(stars);
}
