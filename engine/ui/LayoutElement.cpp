/*
 * Answers what layout code asks of an object: its minimum, preferred and flexible size, and
 * whether it is placed at all. Settings come through ElementOf, so the first enabled LayoutElement
 * decides and later ones are ignored.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const LayoutElement* ElementOf(const Object& o) {
    for (auto* e : o.GetComponents<LayoutElement>())
        if (e->enabled()) return e;
    return nullptr;
}
}  // namespace

void LayoutElement::Fields(FieldList<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout)("minWidth", &LayoutElement::minWidth)(
        "minHeight", &LayoutElement::minHeight)("preferredWidth", &LayoutElement::preferredWidth)(
        "preferredHeight", &LayoutElement::preferredHeight)("flexibleWidth", &LayoutElement::flexibleWidth)(
        "flexibleHeight", &LayoutElement::flexibleHeight);
}

Vec2 LayoutMinSize(const Object& object) {
    const LayoutElement* e = ElementOf(object);
    // Unset values are negative, so the clamp turns them into no minimum.
    return e ? glm::max(Vec2(e->minWidth, e->minHeight), Vec2(0)) : Vec2(0);
}

Vec2 LayoutFlexibleSize(const Object& object) {
    const LayoutElement* e = ElementOf(object);
    return e ? glm::max(Vec2(e->flexibleWidth, e->flexibleHeight), Vec2(0)) : Vec2(0);
}

Vec2 LayoutPreferredSize(const Object& object) {
    Vec2 size(0);
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()))
            if (auto p = g->PreferredSize()) size = glm::max(size, *p);
        // This can recurse: a group that controls child sizes asks for the preferred size of its
        // own children in turn.
        if (auto* group = dynamic_cast<const LayoutGroup*>(c.get())) size = glm::max(size, group->PreferredSize());
    }
    if (const LayoutElement* e = ElementOf(object)) {
        // A setting of zero or more replaces the measured size even when it is smaller, one axis
        // at a time. Measured (120, 30) with a preferredWidth of 80 gives (80, 30); a minWidth of
        // 100 then raises it to (100, 30).
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return glm::max(size, LayoutMinSize(object));
}

bool TakesPartInLayout(const Object& object) {
    if (!object.activeInHierarchy() || !object.GetComponent<RectTransform>()) return false;
    const LayoutElement* e = ElementOf(object);
    return !e || !e->ignoreLayout;
}

}  // namespace engine
