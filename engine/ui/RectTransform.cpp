/*
 * Works out a rect from its parent and anchors, and writes the resulting place into the
 * Transform's local position. Sizes are computed up the parent chain on each call and not stored,
 * but the position is only brought up to date by Apply, so code that writes the fields directly
 * has to call it. Changes of size, anchors or pivot are applied to the children too, since their
 * anchor points depend on this rect.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Object.h"

namespace engine {

void RectTransform::Fields(FieldList<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
        "anchoredPosition", &RectTransform::anchoredPosition)("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition = p;
    // Children are placed relative to this transform, so a plain move needs no update below it.
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    sizeDelta = size;
    Apply(true);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Apply(true);
}

void RectTransform::SetPivot(Vec2 p) {
    pivot = p;
    Apply(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    // Solves rectSize for sizeDelta: in a parent 400 wide with anchors at 0.25 and 0.75, a size of
    // 300 needs 300 - 200 = 100.
    sizeDelta[i] = size - parentSize()[i] * (anchorMax[i] - anchorMin[i]);
    Apply(true);
}

Vec2 RectTransform::parentSize() const {
    Transform* parent = transform().parent();
    if (!parent) return Vec2(0);
    auto* rt = parent->object().GetComponent<RectTransform>();
    return rt ? rt->rectSize() : Vec2(0);
}

Vec2 RectTransform::rectSize() const { return parentSize() * (anchorMax - anchorMin) + sizeDelta; }

Rect RectTransform::rect() const {
    Vec2 size = rectSize();
    // The pivot is the local origin: a size of (100, 50) with pivot (0.5, 0) spans (-50, 0) to
    // (50, 50).
    return {-pivot * size, (Vec2(1) - pivot) * size};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    Vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    const glm::mat4& m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(local[i], 0, 1));
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec3 local = transform().InverseTransformPoint(Vec3(world, transform().position().z));
    return rect().Contains(Vec2(local));
}

void RectTransform::Apply(bool children) {
    Vec2 parentRectMin(0), size = parentSize();
    Transform* parent = transform().parent();
    if (auto* prt = parent ? parent->object().GetComponent<RectTransform>() : nullptr) parentRectMin = prt->rect().min;
    // The pivot picks a point between the anchors. In a parent 400 wide with a centred pivot,
    // whose rect starts at -200, both anchors at 1 give 200.
    Vec2 anchorPoint = parentRectMin + size * (anchorMin + (anchorMax - anchorMin) * pivot);
    Vec2 p = anchorPoint + anchoredPosition;
    Vec3 current = transform().localPosition();
    if (current.x != p.x || current.y != p.y) transform().SetLocalPosition({p, current.z});
    if (!children) return;
    // This runs even when the position did not change, since a new size alone moves the children's
    // anchors.
    for (Transform* child : transform().children())
        if (auto* rt = child->object().GetComponent<RectTransform>()) rt->Apply(true);
}

}  // namespace engine
