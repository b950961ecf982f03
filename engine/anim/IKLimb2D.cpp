#include "engine/anim/IKLimb2D.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Bone2D.h"
#include "engine/base/Json.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr float kDegenerateMetres = 1e-6f;  // shorter bones or goal distances give no direction

Vec2 Planar(const Vec3& v) { return {v.x, v.y}; }
float AngleOf(const Vec2& v) { return std::atan2(v.y, v.x); }

// +1 when the parent keeps the plane's orientation, -1 when it mirrors it.
float Handedness(const Transform& t) {
    if (!t.parent()) return 1;
    const glm::mat4& m = t.parent()->localToWorldMatrix();
    return m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0 ? -1.f : 1.f;
}

// Turns `t` by `radians` about the view axis as seen in world space.
void Turn(Transform& t, float radians) {
    float wrapped = std::remainder(radians, 2 * glm::pi<float>());
    t.SetLocalRotation(QuatFromZDegrees(glm::degrees(Handedness(t) * wrapped)) * t.localRotation());
}
}  // namespace

void IKLimb2D::Solve() {
    Bone2D* lower = target.Get<Bone2D>();
    if (!lower || !lower->transform().parent()) return;
    Bone2D* upper = lower->transform().parent()->object().GetComponent<Bone2D>();
    if (!upper) return;
    Transform& upperT = upper->transform();
    Transform& lowerT = lower->transform();

    Vec2 goal = Planar(transform().position());
    Vec2 root = Planar(upperT.position());
    Vec2 joint = Planar(lowerT.position());
    Vec2 end = Planar(lower->EndPosition());
    float l1 = glm::length(joint - root), l2 = glm::length(end - joint), d = glm::length(goal - root);
    if (l1 < kDegenerateMetres || l2 < kDegenerateMetres || d < kDegenerateMetres) return;

    // Law of cosines at the root, with the goal distance clamped into what the chain spans.
    float reach = std::clamp(d, std::abs(l1 - l2), l1 + l2);
    float cosRoot = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach), -1.f, 1.f);
    float bend = (flip ? -1.f : 1.f) * Handedness(upperT);
    Turn(upperT, AngleOf(goal - root) + bend * std::acos(cosRoot) - AngleOf(joint - root));

    joint = Planar(lowerT.position());
    end = Planar(lower->EndPosition());
    Turn(lowerT, AngleOf(goal - joint) - AngleOf(end - joint));
}

void IKLimb2D::OnEnable() { AnimSystem::Of(object().world()).Add(*this); }

void IKLimb2D::Fields(FieldList<IKLimb2D>& f) { f("target", &IKLimb2D::target)("flip", &IKLimb2D::flip); }

}  // namespace engine
