#pragma once
// The one table that names the clip of each move for each body type (exact clip names: the
// boss's begin "Humanoid", the others "Humanid").
#include <string>

#include "engine/base/EnumNames.h"
#include "game/control/ControllerBase.h"

class AnimationNames {
public:
    enum class AnimationTypes { Idle = 0, DD = 1, DDD = 2, DDDC = 3, DDDCR = 4, OD = 5, OU = 6, ODD = 7, ODDH = 8, BU = 9, BD = 10 };
    using HumanidType = ControllerBase::HumanidType;

    /// midboss: the mid-boss clips, boss: the boss clips, anything else the original ones;
    /// "" for a move outside the table.
    static std::string GetClipNameFor(HumanidType humanidType, AnimationTypes animationType);
    static std::string GetClipNameForIdle(HumanidType t) { return GetClipNameFor(t, AnimationTypes::Idle); }
    static std::string GetClipNameForDD(HumanidType t) { return GetClipNameFor(t, AnimationTypes::DD); }
    static std::string GetClipNameForDDD(HumanidType t) { return GetClipNameFor(t, AnimationTypes::DDD); }
    static std::string GetClipNameForDDDC(HumanidType t) { return GetClipNameFor(t, AnimationTypes::DDDC); }
    static std::string GetClipNameForDDDCR(HumanidType t) { return GetClipNameFor(t, AnimationTypes::DDDCR); }
    static std::string GetClipNameForOD(HumanidType t) { return GetClipNameFor(t, AnimationTypes::OD); }
    static std::string GetClipNameForOU(HumanidType t) { return GetClipNameFor(t, AnimationTypes::OU); }
    static std::string GetClipNameForODD(HumanidType t) { return GetClipNameFor(t, AnimationTypes::ODD); }
    static std::string GetClipNameForODDH(HumanidType t) { return GetClipNameFor(t, AnimationTypes::ODDH); }
    static std::string GetClipNameForBU(HumanidType t) { return GetClipNameFor(t, AnimationTypes::BU); }
    static std::string GetClipNameForBD(HumanidType t) { return GetClipNameFor(t, AnimationTypes::BD); }
};

template <>
struct engine::EnumNames<AnimationNames::AnimationTypes> {
    using T = AnimationNames::AnimationTypes;
    static constexpr EnumName<T> names[] = {{T::Idle, "Idle"}, {T::DD, "DD"},   {T::DDD, "DDD"},   {T::DDDC, "DDDC"},
                                            {T::DDDCR, "DDDCR"}, {T::OD, "OD"}, {T::OU, "OU"},     {T::ODD, "ODD"},
                                            {T::ODDH, "ODDH"}, {T::BU, "BU"},   {T::BD, "BD"}};
};
