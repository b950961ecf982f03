#pragma once
// One pose-drive entry: which animated bone's angle becomes which limb joint's target. Built by
// the rig generator in its pass order; the strike areas address entry aimAssistedLimb - 1, so
// entries keep their positions (a placeholder has isFunctional false).
#include <string>

#include "engine/base/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Object.h"

struct JointAnimData {
    bool isFunctional = false;
    engine::Handle<engine::Object> limb;
    engine::Handle<engine::ConfigurableJoint> limbJoint;
    engine::Handle<engine::Object> bone;
    float initialEulerAngle = 0;  // degrees: the bone's local z angle at the build (its rest)
    /// A limb whose joint target is subtracted; empty for most entries.
    engine::Handle<engine::Object> parentLimb;
    bool useSymetricAnim = false;
    engine::Handle<engine::ConfigurableJoint> symetricJoint;
    std::string leadGroup;  // "Leg" or "Arm"
    bool ignoreFacingAnim = false;
    /// Aim-assist pair, set by a strike area for one strike window: the opponent's head and
    /// the area itself.
    engine::Handle<engine::Object> targetTransform;
    engine::Handle<engine::Object> currentAngleToTransform;

    explicit JointAnimData(bool functional) : isFunctional(functional) {}

    /// The entry's own joint while its side leads, else the mirror partner's.
    engine::ConfigurableJoint* getSymetricAnimJoint(bool leadWith) const {
        return leadWith ? limbJoint.Get() : symetricJoint.Get();
    }
};
