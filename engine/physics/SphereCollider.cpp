/*
 * Gives a collider a spherical shape; MakeShape and ShapeBounds both take their size from
 * ScaledRadius, so shape and bounds agree at any scale.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Pose.h"
#include "engine/scene/Object.h"

namespace engine {

void SphereCollider::Fields(FieldList<SphereCollider>& f) { f.Inherit<Collider>()("radius", &SphereCollider::radius_); }

void SphereCollider::CheckAuthored(ReadContext& ctx) const {
    Collider::CheckAuthored(ctx);
    detail::Require(radius_, detail::Range::Positive, "radius", ctx);
}

void SphereCollider::SetRadius(float metres) {
    // A rejected value returns here, so the old radius stays and no rebuild is requested.
    if (!detail::Accept(metres, detail::Range::Positive, object().Path(), "SphereCollider radius")) return;
    radius_ = metres;
    MarkShapeDirty();
}

float SphereCollider::ScaledRadius(const Vec3& scale) const {
    // The scale can be negative for a mirrored object, hence std::abs: radius 0.5 at scale (-3, 2)
    // gives 1.5.
    return radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Bounds SphereCollider::ShapeBounds(const detail::ScaledPose& pose) const {
    return {detail::ToGlm(pose.pose.getOrigin()), Vec3(ScaledRadius(pose.scale))};
}

}  // namespace engine
