#pragma once
// Stand-in until the controllers land: the two-button input source as two levels that the
// fight-button setters write (the keyboard and the fighter's reading of them come later).
#include "engine/scene/Component.h"

class PhysInput : public engine::Component {
public:
    virtual bool isOffenseDown() = 0;
    virtual bool isDefenseDown() = 0;
    virtual void Init() {}
};

class PlayerInput : public PhysInput {
public:
    bool offenseDown = false;
    bool defenseDown = false;
    bool isOffenseDown() override { return offenseDown; }
    bool isDefenseDown() override { return defenseDown; }
    void SetOffenseDown(bool value) { offenseDown = value; }
    void SetDefenseDown(bool value) { defenseDown = value; }
};
