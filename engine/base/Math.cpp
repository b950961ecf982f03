/*
 * Blends colours and converts between Euler degrees and quaternions, keeping one y * x * z order
 * both ways.
 */
#include "engine/base/Math.h"

#include <glm/gtx/euler_angles.hpp>

namespace engine {

// t isn't clamped, so values outside 0..1 extrapolate.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat QuatFromEulerDegrees(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    // y * x * z: z is applied first, then x, then y.
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 EulerDegreesFromQuat(const Quat& q) {
    glm::mat4 m = glm::mat4_cast(q);
    float x, y, z;
    // Must match the order in QuatFromEulerDegrees; the outputs come y first, then x.
    glm::extractEulerAngleYXZ(m, y, x, z);
    Vec3 d = glm::degrees(Vec3(x, y, z));
    // Negative angles wrap up, so -90 becomes 270.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.f;
    return d;
}

Quat QuatFromZDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

}  // namespace engine
