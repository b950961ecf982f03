#pragma once
// Stand-in until the AI lands: the AI's input source as two levels its tree would press; the
// fight data it loads at activation is not there yet, so it holds both buttons up.
#include "game/control/PhysInput.h"

class AiInput : public PhysInput {
public:
    bool offenseDown = false;
    bool defenseDown = false;
    bool isOffenseDown() override { return offenseDown; }
    bool isDefenseDown() override { return defenseDown; }
    void Init() override {}
    void InitializeFightData() {}
};
