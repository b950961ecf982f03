#pragma once
// Drags its content inside a viewport. Clamped keeps the content covering the viewport;
// Elastic lets it stretch past the edges while dragged and springs back; Unrestricted does
// neither. With inertia the content glides on after release, slowing by decelerationRate (the
// share of speed kept per second). Moves run on unscaled time.
#include "engine/base/Math.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    ObjectRef content;
    ObjectRef viewport;  // none: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    static void Fields(FieldList<ScrollRect>& f);

    /// 0..1 per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0); }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    void LateUpdate() override;

private:
    RectTransform* ContentRect() const;
    RectTransform* ViewRect() const;
    /// Content and view bounds in the view's local space.
    bool Bounds(Rect& contentBounds, Rect& view) const;
    /// The move that brings the content (moved by `delta`) back within the rules.
    Vec2 CalculateOffset(Vec2 delta) const;
    void MoveContentTo(Vec2 anchoredPosition);

    bool dragging_ = false;
    Vec2 velocity_{0};
    Vec2 dragStartPointer_{0}, dragStartContent_{0}, lastPosition_{0};
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr EnumName<ScrollRect::MovementType> names[] = {
        {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
        {ScrollRect::MovementType::Elastic, "Elastic"},
        {ScrollRect::MovementType::Clamped, "Clamped"}};
};

}  // namespace engine
