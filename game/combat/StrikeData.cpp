/*
 * Binds each member of a strike record to the key it has in authored data, so a member added to
 * StrikeData needs an entry here as well.
 */
#include "game/combat/StrikeData.h"

void StrikeData::Fields(engine::FieldList<StrikeData>& f) {
    // Keys are spelled like the members, and authored files depend on that spelling. Each
    // knock-out value is bound beside its "has" flag because GetStrikeVector and GetStrikeForce
    // ignore the value while the flag is false.
    f("name", &StrikeData::name)("id", &StrikeData::id)("strikeAreaActiveStartTime", &StrikeData::strikeAreaActiveStartTime)(
        "strikeAreaActiveDuration", &StrikeData::strikeAreaActiveDuration)("strikeVector", &StrikeData::strikeVector)(
        "strikeForce", &StrikeData::strikeForce)("hasKnockoutOnlyStrikeVector", &StrikeData::hasKnockoutOnlyStrikeVector)(
        "knockoutOnlyStrikeVector", &StrikeData::knockoutOnlyStrikeVector)(
        "hasKnockoutOnlyStrikeForce", &StrikeData::hasKnockoutOnlyStrikeForce)(
        "knockoutOnlyStrikeForce", &StrikeData::knockoutOnlyStrikeForce)(
        "strikeFollowThroughForce", &StrikeData::strikeFollowThroughForce)(
        "strikeMaxAttackRange", &StrikeData::strikeMaxAttackRange)("usesRelativeLimb", &StrikeData::usesRelativeLimb)(
        "relativeLimb", &StrikeData::relativeLimb)("strikeLimb", &StrikeData::strikeLimb)(
        "strikeType", &StrikeData::strikeType)("cancelableType", &StrikeData::cancelableType)(
        "hasAimAssist", &StrikeData::hasAimAssist)("aimAssistAmount", &StrikeData::aimAssistAmount)(
        "attackType", &StrikeData::attackType)("skipIfLimpLimbs", &StrikeData::skipIfLimpLimbs);
}
