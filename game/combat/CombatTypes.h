/*
 * Four combat enums and, for each, a table that pairs its values with their spelling as text. The
 * tables specialise engine::EnumNames, so code that is generic over an enum type can look up the
 * names from the type alone. Enum and table are kept in step by hand: a new value needs its own
 * row as well.
 */
#pragma once
// The combat vocabulary, apart from the tuning singleton so the strike records can name it.
// CombatManager derives from this, so the enums read as CombatManager::Strikes.
#include "engine/base/EnumNames.h"

struct CombatTypes {
    /// Index into a strike list; the lists are authored in this order.
    enum class Strikes {
        // New strikes belong at the end. Inserting one in the middle renumbers those after it, and
        // they would then point at a different strike in lists already authored.
        DefaultOffenseUp = 0,
        DefaultDefenseDoubleDownChargeRelease = 1,
        DefaultOffenseDoubleDownHold = 2,
        HandcuffOffenseUp = 3,
        HandcuffDefenseDoubleDownChargeRelease = 4,
    };
    // Numbered differently from Strikes: OffenseDoubleDownHold is 1 here, while
    // DefaultOffenseDoubleDownHold is 2 there, so never cast one to the other.
    enum class StrikeType { OffenseUp = 0, OffenseDoubleDownHold = 1, DefenseDoubleDownChargeRelease = 2 };
    enum class StrikeCancelableType { None = 0, Normal = 1, DoubleDownBuffer = 2 };
    enum class Intent { Offense = 0, Defense = 1 };
};

template <>
struct engine::EnumNames<CombatTypes::Strikes> {
    using T = CombatTypes::Strikes;
    static constexpr EnumName<T> names[] = {
        {T::DefaultOffenseUp, "DefaultOffenseUp"},
        {T::DefaultDefenseDoubleDownChargeRelease, "DefaultDefenseDoubleDownChargeRelease"},
        {T::DefaultOffenseDoubleDownHold, "DefaultOffenseDoubleDownHold"},
        {T::HandcuffOffenseUp, "HandcuffOffenseUp"},
        {T::HandcuffDefenseDoubleDownChargeRelease, "HandcuffDefenseDoubleDownChargeRelease"}};
};
template <>
struct engine::EnumNames<CombatTypes::StrikeType> {
    using T = CombatTypes::StrikeType;
    static constexpr EnumName<T> names[] = {{T::OffenseUp, "OffenseUp"},
                                            {T::OffenseDoubleDownHold, "OffenseDoubleDownHold"},
                                            {T::DefenseDoubleDownChargeRelease, "DefenseDoubleDownChargeRelease"}};
};
template <>
struct engine::EnumNames<CombatTypes::StrikeCancelableType> {
    using T = CombatTypes::StrikeCancelableType;
    static constexpr EnumName<T> names[] = {
        {T::None, "None"}, {T::Normal, "Normal"}, {T::DoubleDownBuffer, "DoubleDownBuffer"}};
};
template <>
struct engine::EnumNames<CombatTypes::Intent> {
    using T = CombatTypes::Intent;
    static constexpr EnumName<T> names[] = {{T::Offense, "Offense"}, {T::Defense, "Defense"}};
};
