/*
 * Checks a box's size and derives its Bullet shape and world bounds. Authored sizes and SetSize
 * use the same ranges. MakeShape and ShapeBounds both go through HalfExtents, so the bounds match
 * the shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Pose.h"
#include "engine/scene/Object.h"

namespace engine {

void BoxCollider::Fields(FieldList<BoxCollider>& f) { f.Inherit<Collider>()("size", &BoxCollider::size_); }

void BoxCollider::CheckAuthored(ReadContext& ctx) const {
    Collider::CheckAuthored(ctx);
    detail::Require(size_.x, detail::Range::Positive, "size", ctx);
    detail::Require(size_.y, detail::Range::Positive, "size", ctx);
    detail::Require(size_.z, detail::Range::NonNegative, "size", ctx);
}

// Tests all three components before storing, so one bad value leaves the old size whole.
void BoxCollider::SetSize(const Vec3& metres) {
    const std::string who = object().Path();
    if (!detail::Accept(metres.x, detail::Range::Positive, who, "BoxCollider size x") ||
        !detail::Accept(metres.y, detail::Range::Positive, who, "BoxCollider size y") ||
        !detail::Accept(metres.z, detail::Range::NonNegative, who, "BoxCollider size z"))
        return;
    size_ = metres;
    MarkShapeDirty();
}

Vec3 BoxCollider::HalfExtents(const Vec3& scale) const {
    float depth = size_.z * std::abs(scale.z);
    // A zero size z or zero scale z ends up here, and the plane depth is used unscaled.
    if (depth <= 0) depth = physics_config::kPlaneDepth;
    return Vec3(size_.x * std::abs(scale.x), size_.y * std::abs(scale.y), depth) * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
    return std::make_unique<btBoxShape>(detail::ToBt(HalfExtents(scale)));
}

Bounds BoxCollider::ShapeBounds(const detail::ScaledPose& pose) const {
    Vec3 half = HalfExtents(pose.scale);
    const btMatrix3x3& b = pose.pose.getBasis();
    Vec3 extents(0);
    // Sums what each box axis reaches along world axis r. Half sizes 2 by 1 turned 45 degrees
    // about z give about 2.12 on both x and y.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) extents[r] += std::abs(b[r][c]) * half[c];
    return {detail::ToGlm(pose.pose.getOrigin()), extents};
}

}  // namespace engine
