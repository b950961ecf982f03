#pragma once
// Base of everything hung on a fighter's limbs (eyes, face items, belts, weapons, armour). An
// attachment built as a child of its limb moves with it; one built beside the limb (a child of
// the fighter, so it neither scales nor jitters with the limb's body) follows the limb late in
// each frame, after animation and physics have placed it.
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
}

class AttachementBase : public engine::Component {
public:
    /// The limb followed by an attachment that is not its child.
    engine::Handle<engine::Object> parentTransform;
    /// Along and across the limb, in the limb's frame (the build stores (yOffset, xOffset)).
    engine::Vec2 parentTransformOffset{0, 0};
    bool matchBoneRotation = true;
    /// The limb's authored build angle (degrees) when the attachment keeps its own rotation.
    float initialParentBoneRotation = 0;
    /// The attachment is a child of its limb and does not follow by itself.
    bool parentedAttachment = false;

    static void Fields(engine::FieldList<AttachementBase>& f);

    /// The follow step; subclasses that extend it run this first. Without a limb to follow
    /// (an attachment placed outside the rig build) it does nothing.
    void LateUpdate() override;
};
