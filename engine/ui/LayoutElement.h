#pragma once
// Overrides what layout groups and fitters read from an element: its minimum and preferred size
// (negative: not set), how much of the spare room it takes (flexible), or leaves it out.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    static void Fields(FieldList<LayoutElement>& f);
};

/// The size an element's layout components ask for (canvas units): the largest preferred size of
/// its graphics and layout groups, then a LayoutElement's settings, never below the minimum.
Vec2 LayoutPreferredSize(const Object& object);
/// A LayoutElement's minimum size, else zero.
Vec2 LayoutMinSize(const Object& object);
/// Share of spare room per axis (a LayoutElement's flexible size, else 0).
Vec2 LayoutFlexibleSize(const Object& object);
/// Whether a layout group places this object (active, with a RectTransform, not ignoring layout).
bool TakesPartInLayout(const Object& object);

}  // namespace engine
