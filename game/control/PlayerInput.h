#pragma once
// The human input source: two levels written by the fight buttons through the registry's team
// setters (LoadedLevelManager::SetTeamOneOffenseDown and siblings, which drop presses while
// play is paused). In desktop builds the two keys the level builder writes are read here each
// frame and routed through those same team setters, so the pause gate holds for keys too; on
// phones and tablets no key is read.
#include <string>

#include "engine/base/Json.h"
#include "game/control/PhysInput.h"

class PlayerInput : public PhysInput {
public:
    /// Key names as the input system spells them ("d", "left shift"); empty: no key.
    std::string defenseKey;
    std::string offenseKey;
    bool offenseDown = false;
    bool defenseDown = false;

    static void Fields(engine::FieldList<PlayerInput>& f) {
        f("defenseKey", &PlayerInput::defenseKey)("offenseKey", &PlayerInput::offenseKey);
    }

    bool isOffenseDown() override { return offenseDown; }
    bool isDefenseDown() override { return defenseDown; }
    void Init() override {}
    virtual void SetDefenseDown(bool value) { defenseDown = value; }
    virtual void SetOffenseDown(bool value) { offenseDown = value; }
    /// Desktop only: key edges of this frame become calls of the fighter's team setters.
    void Update() override;

private:
    void RouteKey(const std::string& key, bool offense);
};
