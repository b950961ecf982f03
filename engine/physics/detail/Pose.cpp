/*
 * Converts between glm matrices and Bullet poses, splitting off the scale that a rigid pose cannot
 * hold.
 */
#include "engine/physics/detail/Pose.h"

#include <cmath>

#include "engine/physics/PhysicsConfig.h"

namespace engine::detail {

ScaledPose Decompose(const glm::mat4& m) {
    glm::mat3 basis(m);
    Vec3 scale(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
    // A mirror is booked on x alone: columns (-2,0,0), (0,3,0), (0,0,1) give scale (-2, 3, 1) and
    // an unrotated pose.
    if (glm::determinant(basis) < 0) scale.x = -scale.x;
    Vec3 x = std::abs(scale.x) > physics_config::kMinScale ? basis[0] / scale.x : Vec3(1, 0, 0);
    Vec3 y = scale.y > physics_config::kMinScale ? basis[1] / scale.y : Vec3(0, 1, 0);
    // Gram-Schmidt: authored shear and float drift never reach Bullet.
    x = glm::normalize(x);
    y = glm::normalize(y - x * glm::dot(x, y));
    // The cross product keeps the basis right-handed, whatever the matrix's own z column was.
    Vec3 z = glm::cross(x, y);
    // Flattened axes count as scale 1, matching the unit axes substituted above.
    for (int i = 0; i < 3; ++i)
        if (std::abs(scale[i]) <= physics_config::kMinScale) scale[i] = scale[i] < 0 ? -1.f : 1.f;
    btMatrix3x3 b(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return {btTransform(b, btVector3(m[3].x, m[3].y, m[3].z)), scale};
}

glm::mat4 ToMatrix(const btTransform& t) {
    glm::mat4 out(1);
    const btMatrix3x3& b = t.getBasis();
    // glm indexes column first, Bullet row first.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = b[r][c];
    out[3] = Vec4(ToGlm(t.getOrigin()), 1);
    return out;
}

}  // namespace engine::detail
