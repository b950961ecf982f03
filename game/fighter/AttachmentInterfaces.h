#pragma once
// The four interfaces through which the rest of the game reaches what hangs on a fighter's
// limbs. Components implement them alongside engine::Component; callers find them with
// GetComponentsInChildren<I>() over the fighter's tree (pre-order, components in the order
// they were added, active objects only).
#include "engine/base/Math.h"
#include "game/fighter/HumanidTypes.h"

/// Round life cycle of a weapon or wearable. ControllerBase::InitController calls init with the
/// fighter's startFacing; the controller's ResetForSetupRound and MoveToSpawn forward to it at
/// every round set-up.
class IActiveAttachment {
public:
    virtual ~IActiveAttachment() = default;
    virtual void init(HumanidTypes::FacingSide facingSide) = 0;
    virtual void ResetForSetupRound() = 0;
    virtual void MoveToSpawn(float moveToSpawnTime) = 0;
};

/// Mirroring hook. The level builder calls it, with the new facing, on every implementer in a
/// freshly built fighter's tree only when it turns that fighter round (after toggling the
/// controller's startFacing); a fighter built on its template's side gets no call.
class IBoneAttachment {
public:
    virtual ~IBoneAttachment() = default;
    virtual void SetupFacing(HumanidTypes::FacingSide facingSide) = 0;
};

/// A second initialisation, run by ControllerBase::InitController after every
/// IActiveAttachment::init of the same fighter.
class IAttachmentInit {
public:
    virtual ~IAttachmentInit() = default;
    virtual void Init(HumanidTypes::FacingSide facingSide) = 0;
};

/// Recolouring by the rig builder's attachment pass.
class ICustomColorAttachment {
public:
    virtual ~ICustomColorAttachment() = default;
    virtual void CustomizeColor(engine::Color customColor) = 0;
};
