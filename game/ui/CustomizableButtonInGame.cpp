/*
 * Finds the button's own rect and hands it, with the name of its enum value, to the static
 * CustomizableButton::SetupButton, which looks up and clamps the layout.
 */
#include "game/ui/CustomizableButtonInGame.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CustomizableButton.h"

void CustomizableButtonInGame::Fields(engine::FieldList<CustomizableButtonInGame>& f) {
    f("_button", &CustomizableButtonInGame::_button)("useDefaults", &CustomizableButtonInGame::useDefaults);
}

void CustomizableButtonInGame::SetupButton() {
    // Looked up only while the handle is empty, so repeated enables reuse it.
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = rectTransform.Get())
        CustomizableButton::SetupButton(engine::EnumToString(_button), *rect, useDefaults);
}
