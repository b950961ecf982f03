#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; its radius scales with the larger of the object's x and y scale.
class SphereCollider : public Collider {
public:
    /// Metres, > 0.
    float radius() const { return radius_; }
    void SetRadius(float metres);

    static void Fields(FieldList<SphereCollider>& f);
    void CheckAuthored(ReadContext& ctx) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Bounds ShapeBounds(const detail::ScaledPose& pose) const override;

private:
    float ScaledRadius(const Vec3& scale) const;
    float radius_ = 0.5f;
};

}  // namespace engine
