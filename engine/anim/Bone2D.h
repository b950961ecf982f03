#pragma once
// A 2D bone: a scene object under the rig's "Bones" object whose local +x axis points along
// the bone. Clips turn it (local z angle) and may move it (local position); IK limbs bend
// chains of two bones.
#include "engine/base/Math.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class FieldList;
class ReadContext;

class Bone2D : public Component {
public:
    float length = 1;  // metres along local +x; 0 or more
    ObjectRef child;   // the next bone of the chain, when there is one

    /// The bone's far end in world space: local (length, 0, 0), parent scale included.
    Vec3 EndPosition() const;
    /// The bone `child` names, or null.
    Bone2D* childBone() const { return child.Get<Bone2D>(); }
    /// Links `bone` (null clears) as the next bone of the chain.
    void SetChildBone(Bone2D* bone);

    /// Rejects a negative or non-finite length read from content.
    void Validate(ReadContext& ctx) const;
    static void Fields(FieldList<Bone2D>& f);
};

}  // namespace engine
