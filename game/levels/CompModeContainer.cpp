/*
 * Forwards a card's press to UiManager with its sibling index, so reordering the cards changes
 * which mode each one starts.
 */
#include "game/levels/CompModeContainer.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "game/ui/UiManager.h"

void CompModeContainer::PlayButton() {
    UiManager* ui = UiManager::i.Get();
    if (ui && ui->InputOpen()) ui->CompPlayPressed(transform().GetSiblingIndex());
}

void CompModeContainer::LeaderboardButton() { engine::LogInfo("CompModeContainer", "Leaderboard Button"); }
