/*
 * Derives the tab's alternative position from its authored one and stores both in the AltTransform
 * beside it.
 */
#include "game/ui/MainMenuTab.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "game/ui/AltTransform.h"

void MainMenuTab::Awake() {
    auto* alt = GetComponent<AltTransform>();
    if (!alt) {
        engine::LogError("MainMenuTab", "'", object().Path(), "' needs an AltTransform");
        return;
    }
    alt->SetOriginalRectPosition();
    alt->isOriginalSet = true;
    // Needs the original position captured above: x 40 with an indent of 30 gives 70.
    alt->altRectPosition = alt->originalRectPosition + engine::Vec2(tabIndent, 0);
}
