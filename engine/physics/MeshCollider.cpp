/*
 * Builds a convex hull from a flat polygon by placing a copy of its points at each end of the
 * depth. Corners applies the scale and feeds both MakeShape and ShapeBounds, so the collision
 * shape and the reported bounds come from the same points. Content loading and SetPoints apply the
 * same checks to the points.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Pose.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {
// Twice the largest triangle area from the first point: zero for fewer than three points or
// points on one line.
bool SpansArea(const std::vector<Vec2>& p) {
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        Vec2 a = p[i] - p[0], b = p[i + 1] - p[0];
        // The cross product is twice the triangle's area: (0,0), (1,0), (0,1) give 1, while (0,0),
        // (1,1), (2,2) give 0.
        if (std::abs(a.x * b.y - a.y * b.x) > 1e-8f) return true;
    }
    return false;
}

bool AllFinite(const std::vector<Vec2>& p) {
    for (const Vec2& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}
}  // namespace

void MeshCollider::Fields(FieldList<MeshCollider>& f) {
    f.Inherit<Collider>()("points", &MeshCollider::points_)("depth", &MeshCollider::depth_);
}

void MeshCollider::CheckAuthored(ReadContext& ctx) const {
    Collider::CheckAuthored(ctx);
    detail::Require(depth_, detail::Range::Positive, "depth", ctx);
    if (!AllFinite(points_) || !SpansArea(points_)) {
        PathStep step(ctx, "points");
        ctx.Fail("expected at least three finite points spanning an area");
    }
}

void MeshCollider::SetPoints(std::vector<Vec2> points) {
    if (!AllFinite(points) || !SpansArea(points)) {
        LogError("Physics", object().Path(), ": MeshCollider points must be three or more finite points spanning an area; ignored");
        return;
    }
    points_ = std::move(points);
    MarkShapeDirty();
}

std::vector<Vec3> MeshCollider::Corners(const Vec3& scale) const {
    // Depth 1 at scale.z -2 gives half 1. Mirroring in z would just swap the two ends, while x and
    // y keep their sign so that the outline is mirrored.
    float half = depth_ * std::abs(scale.z) * 0.5f;
    std::vector<Vec3> out;
    out.reserve(points_.size() * 2);
    for (const Vec2& p : points_) {
        out.emplace_back(p.x * scale.x, p.y * scale.y, -half);
        out.emplace_back(p.x * scale.x, p.y * scale.y, half);
    }
    return out;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which then runs once after the loop.
    for (const Vec3& c : Corners(scale)) hull->addPoint(detail::ToBt(c), false);
    hull->recalcLocalAabb();
    hull->setMargin(physics_config::kHullMargin);
    return hull;
}

Bounds MeshCollider::ShapeBounds(const detail::ScaledPose& pose) const {
    // Starts inside out, so the first corner sets both ends.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& c : Corners(pose.scale)) {
        Vec3 w = detail::ToGlm(pose.pose * detail::ToBt(c));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
