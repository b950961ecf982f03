#pragma once
// Vocabulary of the rig records: a limb's collider shape and which copy of a symmetrical
// thing is meant. Sides::Right is the copy built without mirroring, Left the mirrored one
// (numbered apart from HumanidController::FacingSide).
#include "engine/base/EnumNames.h"

enum class PhysShape { none = 0, box = 1, circle = 2, capsule = 3 };
enum class Sides { Both = 0, Left = 1, Right = 2 };

template <>
struct engine::EnumNames<PhysShape> {
    static constexpr EnumName<PhysShape> names[] = {
        {PhysShape::none, "none"}, {PhysShape::box, "box"}, {PhysShape::circle, "circle"}, {PhysShape::capsule, "capsule"}};
};
template <>
struct engine::EnumNames<Sides> {
    static constexpr EnumName<Sides> names[] = {{Sides::Both, "Both"}, {Sides::Left, "Left"}, {Sides::Right, "Right"}};
};
