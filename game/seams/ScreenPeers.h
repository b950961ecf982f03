#pragma once
// Stand-ins for the calls the screen manager makes into systems that land later, each named
// as its own system will name it:
//  - the alert triggers of the alert queue: no alert is ever triggered;
//  - the mode whose unlock animation plays: none (the unlock plays on paths that do not exist,
//    which log and complete);
//  - the loaded level being the last of its mode: asked of the catalogue;
//  - copying the equipped cosmetics into the shop's selection;
//  - the screenshot switches of the developer tools (debugScreenshots, noHud,
//    noPlayerControls): all off;
//  - paging the customisation screen from its tracker icons: nothing happens.
#include <string>

#include "game/core/LoadedLevelManager.h"
#include "game/seams/CustomizationManager.h"
#include "game/levels/LevelsManager.h"

struct ScreenPeers {
    enum class AlertTriggerMetric { SinglePlayerMode = 0, CompMode = 1, CheapestCosmetic = 2 };

    static bool DebugScreenshots() { return false; }
    static bool DebugNoHud() { return false; }
    static bool DebugNoPlayerControls() { return false; }
    static void CustomizationPage(int) {}
    static void CheckForTriggedAlerts(AlertTriggerMetric) {}
    static std::string ModeTypeToUnlockName() { return ""; }
    static std::string ModeToUnlockName() { return ""; }

    static bool IsLoadedLevelLastLevel() { return LevelsManager::i && LevelsManager::i->IsLoadedLevelLastLevel(); }

    static void SetSelectedToEquipped() {
        CustomizationManager* shop = CustomizationManager::I();
        if (!shop) return;
        for (EquippableType type : {EquippableType::playerColor, EquippableType::waist, EquippableType::eyes, EquippableType::face})
            for (int player : {1, 2}) shop->SetEquippedOrSelected(type, shop->GetEquippedOrSelectedIndex(type, player, false), player, true);
    }
};
