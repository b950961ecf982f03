#pragma once
// Gives an in-game fight button its saved layout (size and position) when it is created and
// every time it is shown, so a layout edited on the controls screens reaches the next fight.
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ControlCustomizer.h"


class CustomizableButtonInGame : public engine::Component {
public:
    ControlCustomizer::CustomizableButtons _button = ControlCustomizer::CustomizableButtons::None;
    bool useDefaults = false;  // the one-player default of its kind instead of the saved layout
    engine::Handle<engine::RectTransform> rectTransform;

    static void Fields(engine::FieldList<CustomizableButtonInGame>& f);
    void Awake() override { SetupButton(); }
    void OnEnable() override { SetupButton(); }
    void SetupButton();
};
