// Stand-ins until the screens set up here arrive with their own features: the customisation
// screen, the tutorial panel and the equipment panel. Each leaves its screen
// as authored, so every transition still plays.
#include "game/ui/UiManager.h"

void UiManager::SetupCustomization(bool, int) {}
void UiManager::SetupTutorial() {}
void UiManager::SetupEquip() {}
