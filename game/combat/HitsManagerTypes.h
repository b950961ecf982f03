#pragma once
// The attack types that select a victim's hit response, apart from the hit manager so strike
// records can name them. HitsManager derives from this, so they read as HitsManager::AttackType.
#include "engine/base/EnumNames.h"

struct HitsManagerTypes {
    enum class AttackType { Normal = 0, Strong = 1, Weak = 2 };
};

template <>
struct engine::EnumNames<HitsManagerTypes::AttackType> {
    using T = HitsManagerTypes::AttackType;
    static constexpr EnumName<T> names[] = {{T::Normal, "Normal"}, {T::Strong, "Strong"}, {T::Weak, "Weak"}};
};
