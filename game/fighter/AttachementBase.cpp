/*
 * Each late update places an unparented attachment at its limb's position plus an offset turned by
 * the limb's rotation, then gives it either the limb's rotation or only the turn made since the
 * build.
 */
#include "game/fighter/AttachementBase.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

void AttachementBase::Fields(engine::FieldList<AttachementBase>& f) {
    using A = AttachementBase;
    f("parentTransformOffset", &A::parentTransformOffset)("matchBoneRotation", &A::matchBoneRotation)(
        "initialParentBoneRotation", &A::initialParentBoneRotation)("parentedAttachment", &A::parentedAttachment);
}

void AttachementBase::LateUpdate() {
    if (parentedAttachment) return;
    engine::Object* limb = parentTransform.Get();
    if (!limb) return;
    const engine::Transform& bone = limb->transform();
    engine::Quat limbRotation = bone.rotation();
    if (matchBoneRotation) {
        engine::Vec3 offset(parentTransformOffset.x, parentTransformOffset.y, 0);
        transform().SetPositionAndRotation(bone.position() + limbRotation * offset, limbRotation);
        return;
    }
    // Built at +90 the limb's across axis points to world -x, so the across offset flips sign.
    float s = initialParentBoneRotation >= 0 ? 1.f : -1.f;
    engine::Vec3 offset(parentTransformOffset.x, -s * parentTransformOffset.y, 0);
    // With a build angle of 90, a limb now at 120 leaves the attachment at 30, and an offset of
    // (0.2, 0.1) has become (0.2, -0.1) before the limb's rotation turns it.
    float limbAngle = bone.eulerAngles().z;
    transform().SetPositionAndRotation(bone.position() + limbRotation * offset,
                                       engine::QuatFromZDegrees(limbAngle - initialParentBoneRotation));
}
