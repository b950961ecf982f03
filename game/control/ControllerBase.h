#pragma once
// The base of every fighter-like object in a level: its team, placement, colour and knock-out
// flag, and the six operations through which the round cycle sets it up, walks it to its spawn
// point and switches it on and off, called in this order over a round:
// InitController, ResetForSetupRound, MoveToSpawn, MoveControllerSetup, Deactivate, Activate.
// The base behaviour of the first three (passing the calls on to the active attachments) comes
// with the attachments; until then the base operations do nothing.
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

class ControllerBase : public engine::Component {
public:
    /// Run-time team, 1 or 2, written by the level build.
    int team = 0;
    /// The body's root limb; its x decides who is closest.
    engine::Handle<engine::Rigidbody> root;
    engine::Vec2 spawnPosition{0, 0};
    engine::Color color{1, 1, 1, 1};
    int teamMemberIndex = 0;
    bool isKnockedOut = false;

    virtual void InitController() {}
    virtual void ResetForSetupRound() {}
    /// Walks to `spawnPosition` over this many seconds of game time.
    virtual void MoveToSpawn(float /*moveToSpawnTime*/) {}
    virtual void MoveControllerSetup(bool /*isEndOfMove*/) {}
    virtual void Deactivate(bool /*isAi*/) {}
    virtual void Activate(bool /*isAi*/) {}
};
