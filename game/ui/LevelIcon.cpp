/*
 * Turns a press on one icon of a row into a signed number of pages to move. SetActive and
 * SetNotActive keep isActive and the button's interactable state opposite, and ButtonPressed
 * searches the row for the active icon to measure the distance from it. The row's Tracker decides
 * whether the customisation screen or the level list moves.
 */
#include "game/ui/LevelIcon.h"

#include "engine/scene/Object.h"
#include "game/seams/ScreenPeers.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/Tracker.h"
#include "game/ui/UiManager.h"

void LevelIcon::Awake() {
    baseImage = object().FindChild("Images/Base");
    activeImage = object().FindChild("Images/Active");
}

void LevelIcon::SetActive() {
    isActive = true;
    SetButtonInteractable(false);
}

void LevelIcon::SetNotActive() {
    isActive = false;
    SetButtonInteractable(true);
}

void LevelIcon::SetButtonInteractable(bool interactable) {
    if (auto* button = GetComponentInChildren<SkrimButton>(true)) button->SetInteractable(interactable);
}

void LevelIcon::ButtonPressed() {
    engine::Object* row = object().parent();
    UiManager* ui = UiManager::i.Get();
    if (!row || !ui) return;
    auto icons = row->children();
    // Both are positions among all the row's children, so the difference is only a page count if
    // the icons stand next to each other in page order.
    int self = -1, active = -1;
    for (int k = 0; k < static_cast<int>(icons.size()); ++k) {
        if (icons[k] == &object()) self = k;
        auto* icon = icons[k]->GetComponent<LevelIcon>();
        if (active < 0 && icon && icon->isActive) active = k;
    }
    // With no active icon there is nothing to measure from, and the press does nothing.
    if (active < 0) active = self;
    if (self == active) return;
    // Pressing position 3 while 1 is active gives 2; pressing 0 gives -1. The sign is kept in the
    // calls below, so LevelsPrevButtonPressed receives a negative number.
    int shift = self - active;
    const auto* tracker = row->GetComponent<Tracker>();
    if (tracker && tracker->trackerType == Tracker::TrackerTypes::customization) {
        ScreenPeers::CustomizationPage(shift);
        return;
    }
    if (shift > 0) ui->LevelsNextButtonPressed(shift);
    else ui->LevelsPrevButtonPressed(shift);
}
