#pragma once
// A joint with one hinge and one slide, both along its primary axis (`axis`, with
// `secondaryAxis` fixing the frame). For bodies in the x/y plane the primary axis is the view
// axis (0, 0, 1): angular x is then the hinge of a limb. Angular y and z are always locked.
//
// Sign convention, shared by the drive target and the limits: the joint angle is the
// connected body's rotation relative to this body about the primary axis, zero at the build
// pose. The angular drive pulls that angle to the target rotation's angle about x, and
// lowAngularXLimit..highAngularXLimit bound it. Seen with the primary axis towards the
// viewer (+z), a positive target turns this body clockwise relative to its connected body.
// The slide follows the same rule: the drive pulls the connected body's offset from this one
// along the primary axis to targetPosition.x, so this body settles at minus the target.
//
// Drives and soft limits are springs solved implicitly with the joint each step (stable at any
// stiffness; units N·m/rad and N·m·s/rad, or N/m and N·s/m for the slide). Projection is
// approximated: after each step a joint further than projectionDistance from its anchor
// along its locked axes is moved back to that distance; rotations are not projected.
#include <limits>

#include "engine/base/EnumNames.h"
#include "engine/physics/Joint.h"

namespace engine {

enum class JointMotion { Locked, Limited, Free };
enum class JointProjectionMode { None, PositionAndRotation };
template <> struct EnumNames<JointMotion> {
    static constexpr EnumName<JointMotion> names[] = {
        {JointMotion::Locked, "Locked"}, {JointMotion::Limited, "Limited"}, {JointMotion::Free, "Free"}};
};
template <> struct EnumNames<JointProjectionMode> {
    static constexpr EnumName<JointProjectionMode> names[] = {{JointProjectionMode::None, "None"},
                                                              {JointProjectionMode::PositionAndRotation, "PositionAndRotation"}};
};

/// A spring and damper towards the drive's target; both 0 leave the joint limp.
struct JointDrive {
    float positionSpring = 0;  // >= 0
    float positionDamper = 0;  // >= 0
    float maximumForce = std::numeric_limits<float>::max();  // > 0; caps the drive's torque or force
    bool operator==(const JointDrive&) const = default;
    static void Fields(FieldList<JointDrive>& f);
};

/// Softness of a limit: spring 0 is a hard stop; otherwise the limit pushes back like a spring.
struct SoftJointLimitSpring {
    float spring = 0;  // >= 0
    float damper = 0;  // >= 0
    static void Fields(FieldList<SoftJointLimitSpring>& f);
};

class ConfigurableJoint : public Joint {
public:
    // --- Frame (each change rebuilds the joint from the current poses) ---------------------
    Vec3 anchor() const { return anchor_; }
    /// Local to this object, scaled with it.
    void SetAnchor(const Vec3& local);
    Vec3 axis() const { return axis_; }
    Vec3 secondaryAxis() const { return secondaryAxis_; }
    /// Non-zero and not parallel; local to this object.
    void SetAxes(const Vec3& axis, const Vec3& secondaryAxis);

    // --- Motion and limits ----------------------------------------------------------------
    /// Linear motion along the primary axis (x), the secondary axis (y) and the third (z).
    JointMotion xMotion() const { return xMotion_; }
    JointMotion yMotion() const { return yMotion_; }
    JointMotion zMotion() const { return zMotion_; }
    void SetXMotion(JointMotion m) { SetMotion(xMotion_, m); }
    void SetYMotion(JointMotion m) { SetMotion(yMotion_, m); }
    void SetZMotion(JointMotion m) { SetMotion(zMotion_, m); }
    JointMotion angularXMotion() const { return angularXMotion_; }
    void SetAngularXMotion(JointMotion m);
    /// Degrees, -180..180, low <= high; act while angular x is Limited.
    float lowAngularXLimit() const { return lowAngularXLimit_; }
    float highAngularXLimit() const { return highAngularXLimit_; }
    void SetAngularXLimits(float lowDegrees, float highDegrees);
    SoftJointLimitSpring angularXLimitSpring() const { return angularXLimitSpring_; }
    void SetAngularXLimitSpring(const SoftJointLimitSpring& spring);
    /// Metres, > 0: how far each Limited linear axis may move either way.
    float linearLimit() const { return linearLimit_; }
    void SetLinearLimit(float metres);
    SoftJointLimitSpring linearLimitSpring() const { return linearLimitSpring_; }
    void SetLinearLimitSpring(const SoftJointLimitSpring& spring);

    // --- Drives ---------------------------------------------------------------------------
    JointDrive angularXDrive() const { return angularXDrive_; }
    void SetAngularXDrive(const JointDrive& drive);
    JointDrive xDrive() const { return xDrive_; }
    void SetXDrive(const JointDrive& drive);
    /// Only the rotation about x counts (see the sign convention).
    Quat targetRotation() const { return targetRotation_; }
    void SetTargetRotation(const Quat& target);
    Vec3 targetPosition() const { return targetPosition_; }
    void SetTargetPosition(const Vec3& target);
    JointProjectionMode projectionMode() const { return projectionMode_; }
    void SetProjectionMode(JointProjectionMode mode) { projectionMode_ = mode; }
    /// Metres, >= 0.
    float projectionDistance() const { return projectionDistance_; }
    void SetProjectionDistance(float metres);

    /// The joint angle now, in degrees (see the sign convention); 0 while not built.
    float angleDegrees() const;

    static void Fields(FieldList<ConfigurableJoint>& f);
    void CheckAuthored(ReadContext& ctx) const;
    void BeforeStep(float dt) override;
    void AfterStep() override;

protected:
    Frame LocalFrame() const override { return {anchor_, axis_, secondaryAxis_}; }
    void Configure(btGeneric6DofSpring2Constraint& constraint) override;

private:
    void SetMotion(JointMotion& field, JointMotion m);
    /// Re-applies motions and limits to a built joint and wakes its bodies.
    void Reconfigure();

    Vec3 anchor_{0};
    Vec3 axis_{1, 0, 0};
    Vec3 secondaryAxis_{0, 1, 0};
    JointMotion xMotion_ = JointMotion::Locked;
    JointMotion yMotion_ = JointMotion::Locked;
    JointMotion zMotion_ = JointMotion::Locked;
    JointMotion angularXMotion_ = JointMotion::Free;
    float lowAngularXLimit_ = 0;
    float highAngularXLimit_ = 0;
    SoftJointLimitSpring angularXLimitSpring_;
    float linearLimit_ = 1;
    SoftJointLimitSpring linearLimitSpring_;
    JointDrive angularXDrive_;
    JointDrive xDrive_;
    Quat targetRotation_{1, 0, 0, 0};
    Vec3 targetPosition_{0};
    JointProjectionMode projectionMode_ = JointProjectionMode::None;
    float projectionDistance_ = 0.1f;
};

}  // namespace engine
