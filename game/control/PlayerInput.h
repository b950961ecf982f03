#pragma once
// The human input source: two levels written by the fight buttons through the registry's team
// setters (LoadedLevelManager::SetTeamOneOffenseDown and siblings, which drop presses while
// play is paused). In desktop builds the two keys the level builder writes are read here each
// frame and routed through those same team setters, so the pause gate holds for keys too; on
// phones and tablets no key is read.
#include <cstdint>
#include <string>

#include "engine/base/Json.h"
#include "game/control/PhysInput.h"

/// One button's level as the fighter reads it. A press released before the fighter has read it
/// (a quick tap of a key or finger inside one frame) still reads as down on the fighter's next
/// frame, then up, so the tap is never lost; a stale tap nobody read for a whole frame is dropped.
class TapLatch {
public:
    void Set(bool down);
    /// The level this frame; every read in one frame answers the same.
    bool Read();

private:
    bool down_ = false;
    bool releaseWaiting_ = false;
    uint64_t pressFrame_ = 0;
    uint64_t seenFrame_ = 0;  // 0: the press has not been read yet
};

class PlayerInput : public PhysInput {
public:
    /// Key names as the input system spells them ("d", "left shift"); empty: no key.
    std::string defenseKey;
    std::string offenseKey;

    static void Fields(engine::FieldList<PlayerInput>& f) {
        f("defenseKey", &PlayerInput::defenseKey)("offenseKey", &PlayerInput::offenseKey);
    }

    bool isOffenseDown() override { return offense_.Read(); }
    bool isDefenseDown() override { return defense_.Read(); }
    void Init() override {}
    virtual void SetDefenseDown(bool value) { defense_.Set(value); }
    virtual void SetOffenseDown(bool value) { offense_.Set(value); }
    /// Desktop only: key edges of this frame become calls of the fighter's team setters.
    void Update() override;

private:
    void RouteKey(const std::string& key, bool offense);

    TapLatch offense_, defense_;
};
