#include "game/seams/InfoManager.h"

#include "game/core/Singleton.h"
#include "game/levels/LevelsManager.h"

engine::Handle<InfoManager> InfoManager::i;

void InfoManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

void InfoManager::CreateInitialModeUnlockDoneSettings() {
    if (!LevelsManager::i) return;
    for (const auto& world : LevelsManager::i->gameModes) modeUnlockDone.try_emplace(world.modeName, false);
}

void InfoManager::CreateInitialAlertNeededSettings() {
    for (const auto& key : alertKeys) alertNeeded.try_emplace(key, true);
}
