#pragma once
// The marker a helmet adds to the head it sits on: while armorActive, strike areas pass the
// head's own collider over, so only the helmet can be struck.
#include "engine/scene/Component.h"

class LimbArmor : public engine::Component {
public:
    bool armorActive = false;
};
