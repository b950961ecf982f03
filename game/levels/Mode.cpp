/*
 * Passes a title card's button presses to the UI manager with the card's sibling index, dropping
 * them when no manager exists or its input is closed.
 */
#include "game/levels/Mode.h"

#include "engine/scene/Object.h"
#include "game/ui/UiManager.h"

namespace {
UiManager* OpenGate() {
    UiManager* ui = UiManager::i.Get();
    return ui && ui->InputOpen() ? ui : nullptr;
}
}  // namespace

void Mode::PlayButton() {
    if (UiManager* ui = OpenGate()) ui->OnePlayerPressed(GetIndex());
}

void Mode::LevelsButton() {
    if (UiManager* ui = OpenGate()) ui->LevelsButtonPressed(GetIndex());
}

int Mode::GetIndex() const { return transform().GetSiblingIndex(); }
