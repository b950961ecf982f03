#pragma once
// Stand-in until the shop's item widgets land: the screen side of a rewarded cosmetic unlock.
// A granted unlock logs and unlocks nothing yet (the item widget that takes the unlock is the
// shop's); either way the screen's input gate opens again, so the shop is never left locked.
#include "engine/base/Log.h"
#include "game/seams/CustomizationManager.h"
#include "game/ui/UiManager.h"

struct CosmeticUnlockScreen {
    static void RewardCosmeticUnlock(EquippableType equippableType, int equippableListIndex) {
        engine::LogInfo("UiManager", "Start: UiManager RewardCosmeticUnlock");
        engine::LogWarning("UiManager", "the shop has no item widgets yet; item ", equippableListIndex, " of ",
                           engine::EnumToString(equippableType), " stays locked");
        DoEndOfCosmeticUnlockActions();
        engine::LogInfo("UiManager", "End: UiManager RewardCosmeticUnlock");
    }
    static void DoEndOfCosmeticUnlockActions() {
        if (UiManager* ui = UiManager::i.Get()) ui->SetInTransition(false);
    }
};
