/*
 * Resizes an object's rect to its minimum or preferred layout size, each axis by its own mode.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fields(FieldList<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit)("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    if (modes[0] == FitMode::Unconstrained && modes[1] == FitMode::Unconstrained) return;
    // Both sizes are measured once, before either axis changes.
    Vec2 preferred = LayoutPreferredSize(object()), min = LayoutMinSize(object());
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::MinSize ? min[axis] : preferred[axis];
        // An exact match skips the setter. The cast relies on RectTransform::Axis numbering
        // horizontal 0 and vertical 1.
        if (rt->rectSize()[axis] != size) rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
}

}  // namespace engine
