/*
 * Derives a capsule's Bullet shape and world bounds from radius, height and direction. ScaledSize
 * turns the end-to-end height into a scaled radius and half segment, and MakeShape and ShapeBounds
 * both start from it, so they agree. The setters only store a value and mark the shape dirty; the
 * rebuild comes later.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Pose.h"
#include "engine/scene/Object.h"

namespace engine {

void CapsuleCollider::Fields(FieldList<CapsuleCollider>& f) {
    f.Inherit<Collider>()("radius", &CapsuleCollider::radius_)("height", &CapsuleCollider::height_)(
        "direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::CheckAuthored(ReadContext& ctx) const {
    Collider::CheckAuthored(ctx);
    detail::Require(radius_, detail::Range::Positive, "radius", ctx);
    detail::Require(height_, detail::Range::Positive, "height", ctx);
}

void CapsuleCollider::SetRadius(float metres) {
    if (!detail::Accept(metres, detail::Range::Positive, object().Path(), "CapsuleCollider radius")) return;
    radius_ = metres;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float metres) {
    if (!detail::Accept(metres, detail::Range::Positive, object().Path(), "CapsuleCollider height")) return;
    height_ = metres;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    MarkShapeDirty();
}

CapsuleCollider::Scaled CapsuleCollider::ScaledSize(const Vec3& scale) const {
    // The enumerator values 0, 1 and 2 serve as the index into scale here and as the basis column
    // in ShapeBounds, so their order matters.
    int axis = static_cast<int>(direction_);
    // The radius follows the larger in-plane scale across the axis (z only sets depth).
    float across = axis == 0 ? std::abs(scale.y) : axis == 1 ? std::abs(scale.x)
                                                             : std::max(std::abs(scale.x), std::abs(scale.y));
    float r = radius_ * across;
    // Radius 0.5 and height 2 at scale 1 leave 1 - 0.5 = 0.5; height 0.8 would give -0.1 and is
    // clamped to 0, a sphere.
    return {r, std::max(0.f, height_ * std::abs(scale[axis]) * 0.5f - r)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
    Scaled s = ScaledSize(scale);
    switch (direction_) {
        // Bullet takes the distance between the end spheres' centres, not the full height.
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(s.radius, s.halfSegment * 2);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(s.radius, s.halfSegment * 2);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfSegment * 2);
    }
    return nullptr;
}

Bounds CapsuleCollider::ShapeBounds(const detail::ScaledPose& pose) const {
    Scaled s = ScaledSize(pose.scale);
    Vec3 axis = detail::ToGlm(pose.pose.getBasis().getColumn(static_cast<int>(direction_)));
    // The segment's reach along each world axis, plus the radius in every direction: upright with
    // radius and half segment 0.5, that is 1 up and 0.5 sideways.
    return {detail::ToGlm(pose.pose.getOrigin()), glm::abs(axis) * s.halfSegment + Vec3(s.radius)};
}

}  // namespace engine
