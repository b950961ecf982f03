/*
 * Binds the combat tuning to its authored field names, checks it and publishes the instance.
 * Fields maps the names to members, CheckAuthored tests the values that other code indexes or
 * divides by, and Awake claims the shared handle `i`. The code here computes nothing from the
 * tuning.
 */
#include "game/combat/CombatManager.h"

#include "game/core/Singleton.h"

engine::Handle<CombatManager> CombatManager::i;

void CombatManager::Fields(engine::FieldList<CombatManager>& f) {
    using C = CombatManager;
    // Each string is the field's key in the authored data, so renaming a member is free while
    // changing its string is not. The handle `i` is left out because Awake sets it.
    f("limpLimbTime", &C::limpLimbTime)("limpLimbSpring", &C::limpLimbSpring)("limpLimbDamper", &C::limpLimbDamper)(
        "strikeDatas", &C::strikeDatas)("specialStrikeDatas", &C::specialStrikeDatas)(
        "playerStrikeLayerMask", &C::playerStrikeLayerMask)("enemyStrikeLayerMask", &C::enemyStrikeLayerMask)(
        "impulseForceDatas", &C::impulseForceDatas)("activeForceDatas", &C::activeForceDatas)(
        "stateForceDatas", &C::stateForceDatas)("duckForceDatas", &C::duckForceDatas)(
        "respondToEdge", &C::respondToEdge)("edgeBuffer", &C::edgeBuffer)("edgeBufferBuffer", &C::edgeBufferBuffer)(
        "rushEdgeBuffer", &C::rushEdgeBuffer)("knockedOutTorsoLimbForceMulti", &C::knockedOutTorsoLimbForceMulti)(
        "knockedOutAllLimbForceMulti", &C::knockedOutAllLimbForceMulti)("minStrikeSoundPercent", &C::minStrikeSoundPercent)(
        "minStrikeVelocityForSound", &C::minStrikeVelocityForSound)("maxStrikeVelocityForSound", &C::maxStrikeVelocityForSound)(
        "minWallSoundPercent", &C::minWallSoundPercent)("minWallVelocityForSound", &C::minWallVelocityForSound)(
        "maxWallVelocityForSound", &C::maxWallVelocityForSound)("humanidDoubleDownBuffer", &C::humanidDoubleDownBuffer)(
        "aiDoubleDownBuffer", &C::aiDoubleDownBuffer)("minWallDustSizePercent", &C::minWallDustSizePercent)(
        "minWallVelocityForDust", &C::minWallVelocityForDust)("maxWallVelocityForDust", &C::maxWallVelocityForDust)(
        "armorHitForceMulti", &C::armorHitForceMulti)("armorHitRootForceMulti", &C::armorHitRootForceMulti)(
        "knockoutForceMulti", &C::knockoutForceMulti);
}

void CombatManager::CheckAuthored(engine::ReadContext& ctx) const {
    constexpr size_t kStrikes = 5;  // one per CombatManager::Strikes value
    // Extra entries are accepted; only a shorter list fails, since a Strikes value is used
    // directly as an index.
    if (strikeDatas.size() < kStrikes) {
        engine::PathStep step(ctx, "strikeDatas");
        ctx.Fail("expected at least 5 strikes, one per CombatManager::Strikes value");
    }
    auto range = [&](const char* field, float min, float max) {
        // Written as a negated comparison so that NaN on either side fails too. Equal speeds also
        // fail: 3 to 3 has a width of 0, which cannot be divided by.
        if (!(max > min)) {
            engine::PathStep step(ctx, field);
            ctx.Fail("the maximum speed must be above the minimum");
        }
    };
    // A bad pair is reported under the maximum's field, though the minimum may be the value to
    // change.
    range("maxStrikeVelocityForSound", minStrikeVelocityForSound, maxStrikeVelocityForSound);
    range("maxWallVelocityForSound", minWallVelocityForSound, maxWallVelocityForSound);
    range("maxWallVelocityForDust", minWallVelocityForDust, maxWallVelocityForDust);
    if (limpLimbTime < 0) {
        engine::PathStep step(ctx, "limpLimbTime");
        ctx.Fail("expected 0 or more seconds");
    }
}

void CombatManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }
