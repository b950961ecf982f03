#pragma once
// A two-button input source: the fighter reads the two levels once a frame from the source it
// took when activated (PlayerInput for a human, AiInput for the AI).
#include "engine/scene/Component.h"

class PhysInput : public engine::Component {
public:
    virtual bool isOffenseDown() = 0;
    virtual bool isDefenseDown() = 0;
    /// Called by the fighter each time it takes this source.
    virtual void Init() = 0;
};
