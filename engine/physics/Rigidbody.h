#pragma once
// A rigid body moving in the x/y plane: position z and rotation about x and y are always
// frozen. Its colliders are its own object's and those of descendants without a body of
// their own. The body enters the physics world when enabled on an active object and leaves at
// once when disabled; game code moving its transform teleports it (velocity kept).
//
// Drag follows the model v <- v / (1 + drag·dt) per step (the same for angular drag).
// Forces: Force and Acceleration accumulate until the next physics step and act for exactly
// that step; Impulse and VelocityChange change the velocity at once. Every force wakes the
// body; a kinematic body ignores them.
#include <memory>

#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BulletObject;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };
/// Discrete checks at each step; the continuous modes sweep fast bodies (Bullet's CCD, so
/// "speculative" is the same sweep).
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

template <> struct EnumNames<ForceMode> {
    static constexpr EnumName<ForceMode> names[] = {{ForceMode::Force, "Force"},
                                                    {ForceMode::Acceleration, "Acceleration"},
                                                    {ForceMode::Impulse, "Impulse"},
                                                    {ForceMode::VelocityChange, "VelocityChange"}};
};
template <> struct EnumNames<RigidbodyInterpolation> {
    static constexpr EnumName<RigidbodyInterpolation> names[] = {{RigidbodyInterpolation::None, "None"},
                                                                 {RigidbodyInterpolation::Interpolate, "Interpolate"}};
};
template <> struct EnumNames<CollisionDetectionMode> {
    static constexpr EnumName<CollisionDetectionMode> names[] = {
        {CollisionDetectionMode::Discrete, "Discrete"},
        {CollisionDetectionMode::Continuous, "Continuous"},
        {CollisionDetectionMode::ContinuousDynamic, "ContinuousDynamic"},
        {CollisionDetectionMode::ContinuousSpeculative, "ContinuousSpeculative"}};
};

/// Freezes on top of the plane's own (position z, rotation x and y are always frozen).
struct BodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotationZ = false;
    bool operator==(const BodyConstraints&) const = default;
    static void Fields(FieldList<BodyConstraints>& f);
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // --- Settings (each takes effect at once; bad values are logged and ignored) ----------
    /// Kilograms, > 0. Kept while kinematic.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    /// Linear drag per second, >= 0 (see the drag model above).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    /// A kinematic body is moved only by MovePosition and transform writes; joints stay
    /// attached and the mass comes back when it turns dynamic again.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    /// Interpolate: the transform is blended between the last two steps just before rendering.
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    BodyConstraints constraints() const { return constraints_; }
    void SetConstraints(const BodyConstraints& constraints);
    /// Solver iterations for the joints on this body; 0 uses the world's count. Bullet has no
    /// separate velocity iterations.
    int solverIterations() const { return solverIterations_; }
    void SetSolverIterations(int iterations);
    /// Spin limit in rad/s, > 0, applied before each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // --- State ------------------------------------------------------------------------------
    /// m/s (z is always 0).
    Vec3 velocity() const;
    void SetVelocity(const Vec3& metresPerSecond);
    /// rad/s about each axis (only z can be non-zero).
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    /// The body's pose in the physics world (the transform shows the same after each step).
    Vec3 position() const;
    Quat rotation() const;
    bool IsSleeping() const;
    void WakeUp();
    /// Speed (m/s and rad/s) under which a body falls asleep after a while; 0 never sleeps.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float speed);

    // --- Forces -------------------------------------------------------------------------------
    /// Through the centre of mass; N, m/s², N·s or m/s by mode.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// About the centre of mass; only z acts. N·m, rad/s², N·m·s or rad/s by mode.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Kinematic: moves to `position` during the next step, pushing what it meets.
    /// Dynamic: teleports at once.
    void MovePosition(const Vec3& position);

    void OnEnable() override;
    void OnDisable() override;
    static void Fields(FieldList<Rigidbody>& f);
    void CheckAuthored(ReadContext& ctx) const;

    // --- Internal (PhysicsWorld) ----------------------------------------------------------
    detail::BulletObject& bullet() { return *bullet_; }
    bool hasMoveTarget = false;
    Vec3 moveTarget{0};
    uint64_t seenChange = ~0ull;
    Vec3 velocityBeforeStep{0};
    glm::mat4 previousPose{1}, currentPose{1};  // the last two steps, for interpolation
    /// Mass, inertia, factors, gravity and sweep radius from the settings and colliders.
    void ApplySettings();
    /// Sets Bullet's damping to the drag model for this step and clamps the spin.
    void ApplyDrag(float dt);

private:
    bool Movable() const;

    std::unique_ptr<detail::BulletObject> bullet_;
    PhysicsWorld* world_ = nullptr;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    BodyConstraints constraints_;
    int solverIterations_ = 0;
    float maxAngularVelocity_ = physics_config::kMaxAngularVelocity;
    float sleepThreshold_ = physics_config::kSleepThreshold;
    // Damping cached for the drag and step it was computed for.
    float dragFor_ = -1, angularDragFor_ = -1, dragDt_ = -1;
    float dampingLinear_ = 0, dampingAngular_ = 0;
};

}  // namespace engine
