#pragma once
// The fight HUD's component on "Gameplay Hud": colours the point slots by fighter.
#include "engine/scene/Component.h"

class GameplayHud : public engine::Component {
public:
    /// Empty slots take each fighter's colour blended 20% towards white, filled slots the
    /// colour itself; all start transparent (their groups fade them in).
    void ColorHud();
};
