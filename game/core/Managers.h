#pragma once
// A root object that holds the scene's manager components; at the scene root it survives
// scene loads, so the managers on it do too.
#include "engine/scene/Component.h"

class Managers : public engine::Component {
public:
    void Awake() override;
};
