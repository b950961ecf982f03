#pragma once
// Stand-in until the softening springs land: a limb marker whose round reset has nothing to
// restore yet.
#include "engine/scene/Component.h"

class SpringWeakner : public engine::Component {
public:
    void Reset() {}
};
