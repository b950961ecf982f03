#pragma once
// A line drawn from a limb's near end to the far end of the limb its joint hangs on, so a gap
// between two limbs reads as one body. It sits on the line-connector template beside a line
// renderer; the rig builder makes one (and its outline) for each limb that asks for it.
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
class Collider;
class LineRenderer;
class Transform;
}  // namespace engine

class LimbLineConnector : public engine::Component {
public:
    engine::Handle<engine::LineRenderer> lr;
    engine::Handle<engine::Collider> myCollider;
    /// The parent limb's box; without one (a round or shapeless parent) the line stays as it is.
    engine::Handle<engine::BoxCollider> connectedCollider;

    /// Becomes a child of `parent` (the limb) keeping its world placement, finds the two
    /// colliders and sets the line's order, widths and colours.
    void Setup(engine::Transform& parent, float width, engine::Color color, int sortingOrder);
    void Start() override;
    void Update() override;

private:
    void FindColliders();
};
