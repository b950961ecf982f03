#pragma once
// Splitting a transform matrix into what Bullet can hold: a rigid pose and a signed scale that
// goes into the shape. A negative x scale stands for a mirror (negative determinant).
#include "engine/base/Math.h"
#include "engine/physics/detail/Bullet.h"

namespace engine::detail {

struct ScaledPose {
    btTransform pose;
    Vec3 scale{1};  // signed on x when the matrix mirrors
};

ScaledPose Decompose(const glm::mat4& m);
/// The rigid pose of a Bullet transform as a 4x4 matrix.
glm::mat4 ToMatrix(const btTransform& t);

}  // namespace engine::detail
