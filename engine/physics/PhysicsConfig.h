#pragma once
// Tunables of the physics layer, one place, each with its unit and the reason for its value.
#include <cstdint>
#include <limits>

namespace engine::physics_config {

/// Solver iterations per step (world default). Bullet's own default is 10; the jointed rigs
/// need more to keep every joint within a centimetre of its anchor under strong drives.
constexpr int kSolverIterations = 20;
/// Error reduction of locked joint axes per step (0..1). Bullet's 0.2 lets chains of 12
/// joints sag visibly; 0.8 closes most of the gap in one step without jitter.
constexpr float kJointErp = 0.8f;
/// Fastest spin a body may reach unless it sets its own (rad/s). Fixed on purpose: it decides
/// how fast a punch can swing.
constexpr float kMaxAngularVelocity = 50.f;
/// Sleep threshold (m/s and rad/s) of a body that sets none. Far below Bullet's 0.8/1.0 so a
/// slowly settling limb is not frozen mid-fall.
constexpr float kSleepThreshold = 0.05f;
/// Depth along z (m) given to shapes whose authored or scaled depth is zero: every body lives
/// in the x/y plane, but Bullet needs a solid in 3D.
constexpr float kPlaneDepth = 1.f;
/// Collision margin of convex meshes (m). Bullet's 0.04 would fatten small fragments.
constexpr float kHullMargin = 0.005f;
/// Length (m) used for an "unlimited" ray: far beyond any arena, short enough for float maths.
constexpr float kUnlimitedRayLength = 10000.f;
/// Inertia radius (m) of a body without colliders, treated as a solid sphere.
constexpr float kBodyWithoutShapeRadius = 0.5f;
/// Scale below which an axis counts as collapsed; such an axis keeps scale 1 in shapes.
constexpr float kMinScale = 1e-4f;
/// Most contact points reported per collider pair (a Bullet manifold holds four).
constexpr int kMaxContactPoints = 4;

}  // namespace engine::physics_config

namespace engine {
/// A layer mask with every layer set.
constexpr uint32_t kAllLayers = 0xffffffffu;
/// A ray length meaning "unlimited".
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
}  // namespace engine
