/*
 * Gives a graphic its RectTransform on waking and turns rects in its local space into target
 * pixels, through the object's world matrix and then the view.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Painter.h"
#include "engine/scene/World.h"

namespace engine {

void Graphic::Fields(FieldList<Graphic>& f) { f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget); }

void Graphic::Awake() {
    if (!rectTransform()) object().AddComponent<RectTransform>();
}

void Graphic::LocalRectToPixels(const View& view, const Rect& r, Vec2 out[4]) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    Vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    // Each corner is mapped by itself, so a rotated object gives a turned quad and not its
    // bounding box.
    for (int i = 0; i < 4; ++i) out[i] = view.Apply(Vec2(m * Vec4(local[i], 0, 1)));
}

}  // namespace engine
