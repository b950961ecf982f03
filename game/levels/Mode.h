#pragma once
// A campaign mode's card on the title screen. The card's place among its parent's children is
// its mode index, so the cards are laid out in world order.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class Mode : public engine::Component {
public:
    static void Fields(engine::FieldList<Mode>&) {}
    static void Methods(engine::MethodList<Mode>& m) { m("PlayButton", &Mode::PlayButton)("LevelsButton", &Mode::LevelsButton); }

    /// Plays this mode's next level; ignored while a screen transition runs or UI input is off.
    void PlayButton();
    /// Opens this mode's level select; gated like PlayButton.
    void LevelsButton();
    /// The card's position among its parent's children (0 without a parent).
    int GetIndex() const;
};
