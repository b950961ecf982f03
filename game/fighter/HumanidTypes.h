#pragma once
// The fighter's shared enumerations, apart from HumanidController so the controller base, the
// attachment interfaces and the rig records can name them without including the fighter.
// HumanidController derives from this, so they read as HumanidController::FacingSide.
#include <string>

#include "engine/base/EnumNames.h"

struct HumanidTypes {
    enum class FacingSide { Left = 0, Right = 1 };
    /// The limbs, each the direct child of the fighter named by the value with "_" as a blank.
    /// Left_Hand comes before Right_Hand, the reverse of the other pairs.
    enum class Rbs {
        Root = 0,
        Torso = 1,
        Head = 2,
        Right_Arm = 3,
        Left_Arm = 4,
        Right_Forearm = 5,
        Left_Forearm = 6,
        Right_Leg = 7,
        Left_Leg = 8,
        Right_Shin = 9,
        Left_Shin = 10,
        Left_Hand = 11,
        Right_Hand = 12,
    };
    enum class RelativeLimb {
        None = 0,
        Front_Arm = 1,
        Back_Arm = 2,
        Front_Forearm = 3,
        Back_Forearm = 4,
        Front_Leg = 5,
        Back_Leg = 6,
        Front_Shin = 7,
        Back_Shin = 8,
    };
    enum class LeadGroups { Leg = 0, Arm = 1 };
    /// The button state handed to the animator (values of the "CurrentAnimBase" parameter).
    enum class AnimStatesBase {
        Idle = 0,
        OffenseDown = 1,
        OffenseUp = 2,
        DefenceDown = 3,
        DefenceUp = 4,
        OffenseDoubleDown = 5,
        OffenseDoubleUp = 6,
        DefenseDoubleDown = 7,
        DefenseDoubleUp = 8,
        BothDown = 9,
        BothUp = 10,
    };

    static constexpr int kLimbCount = 13;
    /// "Right Arm" for Right_Arm: the limb's child name.
    static std::string LimbName(Rbs limb);
};

template <>
struct engine::EnumNames<HumanidTypes::FacingSide> {
    using T = HumanidTypes::FacingSide;
    static constexpr EnumName<T> names[] = {{T::Left, "Left"}, {T::Right, "Right"}};
};

template <>
struct engine::EnumNames<HumanidTypes::Rbs> {
    using T = HumanidTypes::Rbs;
    static constexpr EnumName<T> names[] = {
        {T::Root, "Root"},           {T::Torso, "Torso"},         {T::Head, "Head"},
        {T::Right_Arm, "Right_Arm"}, {T::Left_Arm, "Left_Arm"},   {T::Right_Forearm, "Right_Forearm"},
        {T::Left_Forearm, "Left_Forearm"}, {T::Right_Leg, "Right_Leg"}, {T::Left_Leg, "Left_Leg"},
        {T::Right_Shin, "Right_Shin"}, {T::Left_Shin, "Left_Shin"}, {T::Left_Hand, "Left_Hand"},
        {T::Right_Hand, "Right_Hand"}};
};

template <>
struct engine::EnumNames<HumanidTypes::RelativeLimb> {
    using T = HumanidTypes::RelativeLimb;
    static constexpr EnumName<T> names[] = {
        {T::None, "None"},           {T::Front_Arm, "Front_Arm"},       {T::Back_Arm, "Back_Arm"},
        {T::Front_Forearm, "Front_Forearm"}, {T::Back_Forearm, "Back_Forearm"}, {T::Front_Leg, "Front_Leg"},
        {T::Back_Leg, "Back_Leg"},   {T::Front_Shin, "Front_Shin"},     {T::Back_Shin, "Back_Shin"}};
};

template <>
struct engine::EnumNames<HumanidTypes::LeadGroups> {
    using T = HumanidTypes::LeadGroups;
    static constexpr EnumName<T> names[] = {{T::Leg, "Leg"}, {T::Arm, "Arm"}};
};

template <>
struct engine::EnumNames<HumanidTypes::AnimStatesBase> {
    using T = HumanidTypes::AnimStatesBase;
    static constexpr EnumName<T> names[] = {
        {T::Idle, "Idle"},
        {T::OffenseDown, "OffenseDown"},
        {T::OffenseUp, "OffenseUp"},
        {T::DefenceDown, "DefenceDown"},
        {T::DefenceUp, "DefenceUp"},
        {T::OffenseDoubleDown, "OffenseDoubleDown"},
        {T::OffenseDoubleUp, "OffenseDoubleUp"},
        {T::DefenseDoubleDown, "DefenseDoubleDown"},
        {T::DefenseDoubleUp, "DefenseDoubleUp"},
        {T::BothDown, "BothDown"},
        {T::BothUp, "BothUp"}};
};
