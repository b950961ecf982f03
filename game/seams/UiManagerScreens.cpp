// Stand-ins until the screens set up here arrive with their own features: the main menu and
// its mode label and tabs, the mode cards' Play and Levels presses, the versus set-up, the level
// select, the customisation screen, the tutorial panel, the two-player win menu, the revive
// offer's timer, the level-end bottom buttons and the equipment panel. Each leaves its screen as
// authored, so every transition still plays.
#include "game/ui/UiManager.h"

void UiManager::SetupMainMenu() {}
void UiManager::SetupLevelModeLabel(int) {}
void UiManager::MainMenuTabPressed(int) {}
void UiManager::SetupVSSettings() {}
void UiManager::SetupLevels(bool, int) {}
void UiManager::SetupCustomization(bool, int) {}
void UiManager::SetupTutorial() {}
void UiManager::SetupTwoPlayerWinMenu() {}
void UiManager::ResetFightWonIn() {}
void UiManager::startReviveOfferTimer() {}
void UiManager::SetLevelEndBottomButtonsInteractable(bool) {}
void UiManager::SetupEquip() {}
void UiManager::OnePlayerPressed(int) {}
void UiManager::LevelsButtonPressed(int) {}
