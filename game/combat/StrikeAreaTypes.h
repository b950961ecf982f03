#pragma once
// A strike area's id and query shape, apart from the strike area itself so the strike records
// and the rig records can name them. StrikeArea derives from this, so they read as
// StrikeArea::StrikeAreaId.
#include "engine/base/EnumNames.h"

struct StrikeAreaTypes {
    /// AB answers strikes with id A or B.
    enum class StrikeAreaId { A = 0, B = 1, C = 2, AB = 3 };
    enum class StrikeAreaShape { circle = 0, rect = 1 };
};

template <>
struct engine::EnumNames<StrikeAreaTypes::StrikeAreaId> {
    using T = StrikeAreaTypes::StrikeAreaId;
    static constexpr EnumName<T> names[] = {{T::A, "A"}, {T::B, "B"}, {T::C, "C"}, {T::AB, "AB"}};
};
template <>
struct engine::EnumNames<StrikeAreaTypes::StrikeAreaShape> {
    using T = StrikeAreaTypes::StrikeAreaShape;
    static constexpr EnumName<T> names[] = {{T::circle, "circle"}, {T::rect, "rect"}};
};
