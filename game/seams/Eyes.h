#pragma once
// Stand-in until the eyes land: the eye looks a fighter names and the set-up call it makes at
// activation, which counts its calls, and the forced blink and squint the clips ask for
// (nothing to show yet).
#include "engine/base/EnumNames.h"
#include "engine/scene/Component.h"

class Eyes : public engine::Component {
public:
    enum class EyeType { normal = 0, angry = 1, closed = 2, kids = 3, little = 4, dead = 5, crossed = 6, love = 7, sad = 8 };
    int setupCount = 0;
    void Setup() { ++setupCount; }
    void ForceBothBlink() {}
    void ForceBothSquint() {}
};

template <>
struct engine::EnumNames<Eyes::EyeType> {
    using T = Eyes::EyeType;
    static constexpr EnumName<T> names[] = {{T::normal, "normal"}, {T::angry, "angry"},   {T::closed, "closed"},
                                            {T::kids, "kids"},     {T::little, "little"}, {T::dead, "dead"},
                                            {T::crossed, "crossed"}, {T::love, "love"},   {T::sad, "sad"}};
};
