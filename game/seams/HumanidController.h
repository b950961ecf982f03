#pragma once
// Stand-in until the fighter body lands: the flags the loaded-level registry and the round
// cycle read and write on a fighter, and activation recorded as two flags, so the game flow
// can be followed without a rig.
#include "engine/base/AnimationCurve.h"
#include "game/control/ControllerBase.h"

class HumanidController : public ControllerBase {
public:
    bool wasKnockedOutThisFrame = false;
    bool hasEnemies = false;
    bool hasForwardImpass = false;
    float preventPassForce = 0;
    float preventPassBuffer = 0;
    engine::AnimationCurve preventPassCurve;
    /// Stand-in state: switched on by Activate, off by Deactivate.
    bool isActive = false;
    bool isAi = false;

    /// A fighter stands up again at every round set-up.
    void ResetForSetupRound() override { isKnockedOut = wasKnockedOutThisFrame = false; }
    void Deactivate(bool ai) override {
        isActive = false;
        isAi = ai;
    }
    void Activate(bool ai) override {
        isActive = true;
        isAi = ai;
    }
};
