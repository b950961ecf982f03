#pragma once
// Stand-ins until the arena objects land: the round switch of an active arena piece, the
// invisible barrier's forward flags and prevent-pass overrides, and the ice floor marker, as
// the loaded-level registry reads them.
#include "engine/base/AnimationCurve.h"
#include "engine/scene/Component.h"

class IActiveArenaObject {
public:
    virtual ~IActiveArenaObject() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

class Impass : public engine::Component {
public:
    bool isTeamOneForwardImpass = false;
    bool isTeamTwoForwardImpass = false;
    bool doCustomPreventPassForce = false;
    float customPreventPassForce = 0;
    bool doCustomPreventPassBuffer = false;
    float customPreventPassBuffer = 0;
    bool doCustomPreventPassCurve = false;
    engine::AnimationCurve customPreventPassCurve;
};

class Ice : public engine::Component {};
