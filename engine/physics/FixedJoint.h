#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Holds this object's body rigidly to its connected body, or to the world when there is none
/// (a pin), in the pose they had when the joint was built.
class FixedJoint : public Joint {
public:
    static void Fields(FieldList<FixedJoint>& f) { f.Inherit<Joint>(); }
    void CheckAuthored(ReadContext&) const {}

protected:
    Frame LocalFrame() const override { return {}; }
    void Configure(btGeneric6DofSpring2Constraint& constraint) override;
};

}  // namespace engine
