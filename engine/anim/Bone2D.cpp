/*
 * Bone geometry and linking, plus the length check and field names used for content.
 */
#include "engine/anim/Bone2D.h"

#include <cmath>

#include "engine/base/Json.h"
#include "engine/scene/Object.h"

namespace engine {

Vec3 Bone2D::EndPosition() const { return transform().TransformPoint(Vec3(length, 0, 0)); }

void Bone2D::SetChildBone(Bone2D* bone) { child.Set(bone ? &bone->object() : nullptr); }

void Bone2D::Validate(ReadContext& ctx) const {
    // The finite test must stay beside the sign test: NaN < 0 is false, so NaN would otherwise
    // pass.
    if (!std::isfinite(length) || length < 0) {
        PathStep step(ctx, "length");
        ctx.Fail("a bone length must be 0 or more metres, got " + std::to_string(length));
    }
}

void Bone2D::Fields(FieldList<Bone2D>& f) { f("length", &Bone2D::length)("child", &Bone2D::child); }

}  // namespace engine
