/*
 * Locks all six constraint axes by giving each equal lower and upper limits.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/detail/Bullet.h"

namespace engine {

void FixedJoint::Configure(btGeneric6DofSpring2Constraint& c) {
    for (int axis = 0; axis < 6; ++axis) c.setLimit(axis, 0, 0);
}

}  // namespace engine
