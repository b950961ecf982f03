#pragma once
// The two interfaces through which the level builder and the round cycle reach arena pieces.
// Components implement them alongside engine::Component; the builder finds the first one in a
// freshly placed piece's tree.
#include "game/fighter/HumanidTypes.h"

/// Placement: SetupFacing turns the piece to its side, then Initialize finishes its set-up.
class IArenaObject {
public:
    virtual ~IArenaObject() = default;
    virtual void SetupFacing(HumanidTypes::FacingSide facingSide) = 0;
    virtual void Initialize(HumanidTypes::FacingSide facingSide) = 0;
};

/// Switched on for every registered piece when a round starts and off when it ends.
class IActiveArenaObject {
public:
    virtual ~IActiveArenaObject() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};
