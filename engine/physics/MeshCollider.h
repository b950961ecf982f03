#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A convex polygon in the object's x/y plane, extruded `depth` along z; the hull of the
/// points is used, so their order does not matter.
class MeshCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    /// At least three finite points spanning an area.
    void SetPoints(std::vector<Vec2> points);
    /// Metres, > 0.
    float depth() const { return depth_; }

    static void Fields(FieldList<MeshCollider>& f);
    void CheckAuthored(ReadContext& ctx) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
    Bounds ShapeBounds(const detail::ScaledPose& pose) const override;

private:
    /// The 3D corners of the extruded polygon at this signed scale.
    std::vector<Vec3> Corners(const Vec3& scale) const;
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    float depth_ = physics_config::kPlaneDepth;
};

}  // namespace engine
