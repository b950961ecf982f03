#pragma once
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X, Y, Z };
template <> struct EnumNames<CapsuleDirection> {
    static constexpr EnumName<CapsuleDirection> names[] = {
        {CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"}};
};

/// A capsule along one local axis; `height` is end to end, so a height below twice the
/// radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    /// Metres, > 0.
    float radius() const { return radius_; }
    void SetRadius(float metres);
    float height() const { return height_; }
    void SetHeight(float metres);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    static void Fields(FieldList<CapsuleCollider>& f);
    void CheckAuthored(ReadContext& ctx) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Bounds ShapeBounds(const detail::ScaledPose& pose) const override;

private:
    struct Scaled {
        float radius;
        float halfSegment;  // from the centre to each end sphere's centre
    };
    Scaled ScaledSize(const Vec3& scale) const;
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
