#pragma once
// Clips the children of its object to its shape: the convex hull of the object's Image sprite
// mapped onto the rect, or the rect itself. Pointers outside the shape do not reach them either.
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // draw the object's own graphic (clipped by outer masks)
    static void Fields(FieldList<Mask>& f) { f("showMaskGraphic", &Mask::showMaskGraphic); }
    /// The shape in the canvas's world space; empty without a RectTransform.
    std::vector<Vec2> WorldShape() const;
};

}  // namespace engine
