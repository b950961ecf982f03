#pragma once
// A UI element's rectangle inside its parent's rectangle: anchors (0..1 of the parent), a pivot
// (0..1 of itself), the pivot's offset from the anchors (anchoredPosition) and the size beyond the
// anchors' span (sizeDelta), all in canvas units with y up. It writes the object's local
// position, so the Transform stays the one source of world positions; scale and z rotation stay
// on the Transform.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Rect {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    static void Fields(FieldList<RectTransform>& f);

    // Setters place the object at once (and its children, when the size changes).
    void SetAnchoredPosition(Vec2 p);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition.y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition.x, y}); }
    void SetSizeDelta(Vec2 size);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    /// Makes the rect `size` units along `axis` with the current anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rect's size in canvas units.
    Vec2 rectSize() const;
    /// The rect in the object's local space (the pivot at the origin).
    Rect rect() const;
    /// The parent's rect size, or zero when the parent has no RectTransform.
    Vec2 parentSize() const;
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(Vec3 out[4]) const;
    /// Whether a world point (z ignored) falls inside the rect.
    bool ContainsWorldPoint(Vec2 world) const;

    /// Writes the local position from the anchors; `children` also places every descendant.
    void Apply(bool children = false);

    void OnEnable() override { Apply(true); }
};

}  // namespace engine
