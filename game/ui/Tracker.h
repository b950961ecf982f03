#pragma once
// Marks a row of arena icons with the screen it pages: the level select or the customisation
// screen, which share the icons.
#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class Tracker : public engine::Component {
public:
    enum class TrackerTypes { levels = 0, customization = 1 };
    TrackerTypes trackerType = TrackerTypes::levels;
    static void Fields(engine::FieldList<Tracker>& f) { f("trackerType", &Tracker::trackerType); }
};

template <>
struct engine::EnumNames<Tracker::TrackerTypes> {
    using T = Tracker::TrackerTypes;
    static constexpr EnumName<T> names[] = {{T::levels, "levels"}, {T::customization, "customization"}};
};
