#pragma once
// Two-bone IK: bends the target bone and its parent bone so that the target bone's end reaches
// this component's object (the goal, which clips may animate). Solved every frame after all
// animators have posed their bones, so the physics step that follows reads the solved pose.
//
// Bend side: seen with an unmirrored parent, the joint between the two bones lies
// counter-clockwise of the line from the chain's root to the goal; `flip` puts it clockwise.
// Under a mirrored parent (negative scale or a half turn about y) the bend mirrors with it.
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class FieldList;

class IKLimb2D : public Component {
public:
    ObjectRef target;   // the object of the chain's second bone; its parent object holds the first
    bool flip = false;  // bend the joint clockwise instead

    /// Turns the two bones towards the goal; out of reach, the chain points straight at it.
    /// Does nothing without a target bone whose parent is a bone, or with a zero-length bone.
    void Solve();

    void OnEnable() override;
    static void Fields(FieldList<IKLimb2D>& f);
};

}  // namespace engine
