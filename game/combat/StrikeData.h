#pragma once
// One strike: its window, push, striking limb, attack type and aim assist. Authored in the
// combat tuning, in strike sets and on weapons; shared by every fighter that reads it, so it
// is never written at run time.
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/HitsManagerTypes.h"
#include "game/combat/StrikeAreaTypes.h"
#include "game/fighter/HumanidTypes.h"

struct StrikeData {
    std::string name;
    StrikeAreaTypes::StrikeAreaId id = StrikeAreaTypes::StrikeAreaId::A;
    float strikeAreaActiveStartTime = 0;  // seconds of game time from the strike's start event
    float strikeAreaActiveDuration = 0;   // seconds of game time; 0 opens no area
    engine::Vec2 strikeVector{0, 0};      // authored facing right; mirrored in x facing left
    float strikeForce = 0;
    bool hasKnockoutOnlyStrikeVector = false;
    engine::Vec2 knockoutOnlyStrikeVector{0, 0};
    bool hasKnockoutOnlyStrikeForce = false;
    float knockoutOnlyStrikeForce = 0;
    float strikeFollowThroughForce = 0;
    float strikeMaxAttackRange = 0;  // world units
    bool usesRelativeLimb = false;
    HumanidTypes::RelativeLimb relativeLimb = HumanidTypes::RelativeLimb::None;
    HumanidTypes::Rbs strikeLimb = HumanidTypes::Rbs::Root;
    CombatTypes::StrikeType strikeType = CombatTypes::StrikeType::OffenseUp;
    CombatTypes::StrikeCancelableType cancelableType = CombatTypes::StrikeCancelableType::None;
    bool hasAimAssist = false;
    float aimAssistAmount = 0;  // degrees
    HitsManagerTypes::AttackType attackType = HitsManagerTypes::AttackType::Normal;
    bool skipIfLimpLimbs = false;

    /// knockoutOnlyStrikeVector for a knock-out push when authored, else strikeVector (not normalised).
    engine::Vec2 GetStrikeVector(bool knockoutOnly) const {
        return knockoutOnly && hasKnockoutOnlyStrikeVector ? knockoutOnlyStrikeVector : strikeVector;
    }
    float GetStrikeForce(bool knockoutOnly) const {
        return knockoutOnly && hasKnockoutOnlyStrikeForce ? knockoutOnlyStrikeForce : strikeForce;
    }

    static void Fields(engine::FieldList<StrikeData>& f);
};
