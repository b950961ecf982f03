/*
 * Gives the character kits their single source of templates, controllers, trees and body tuning.
 * Fields ties the members to authored keys, CheckAuthored refuses unusable bone widths, and Awake
 * claims the singleton handle that I() goes through. CharacterData then reads the values through a
 * const pointer and copies what it needs into the fighter being built, so one manager serves many
 * fighters.
 */
#include "game/control/CharacterCreationManager.h"

#include "game/core/Singleton.h"

// Shared by I() and Awake. It is a handle and not an owner, so the component's lifetime stays with
// its scene object.
engine::Handle<CharacterCreationManager> CharacterCreationManager::i;

CharacterCreationManager* CharacterCreationManager::I() { return FindSingleton(i, "CharacterCreationManager"); }

// Looks the singleton up before claiming it, with both steps working on the same handle. The
// result of the lookup is not used here.
void CharacterCreationManager::Awake() {
    I();
    ClaimSingleton(i, this, KeepOnLoad::WhenRoot);
}

void CharacterCreationManager::Fields(engine::FieldList<CharacterCreationManager>& f) {
    using C = CharacterCreationManager;
    // The keys repeat the member names letter for letter, including "attachementHandcuffs".
    // Correcting a spelling on one side only would break the link with the authored data.
    f("attachmentHelmet", &C::attachmentHelmet)("attachmentTwoHitHelmet", &C::attachmentTwoHitHelmet)(
        "attachementHandcuffs", &C::attachementHandcuffs)("attachmentChainNeckBackwards", &C::attachmentChainNeckBackwards)(
        "attachmentChainNeckForwards", &C::attachmentChainNeckForwards)(
        "attachmentChainLegBackwards", &C::attachmentChainLegBackwards)("attachmentBlindfold", &C::attachmentBlindfold)(
        "attachmentBlackBelt", &C::attachmentBlackBelt)("attachmentBlackHeadband", &C::attachmentBlackHeadband)(
        "attachmentShieldWood", &C::attachmentShieldWood)("attachmentShieldMetal", &C::attachmentShieldMetal)(
        "attachmentLeftHandWeaponGlove", &C::attachmentLeftHandWeaponGlove)(
        "attachmentRightHandWeaponThrowingKnife", &C::attachmentRightHandWeaponThrowingKnife)(
        "attachmentRightHandWeaponThrowingKnifePouch", &C::attachmentRightHandWeaponThrowingKnifePouch)(
        "attachmentLeftHandWeaponBat", &C::attachmentLeftHandWeaponBat)(
        "attachmentLeftHandWeaponBatMidboss", &C::attachmentLeftHandWeaponBatMidboss)(
        "attachmentLeftHandWeaponBatBoss", &C::attachmentLeftHandWeaponBatBoss)(
        "attachmentRightHandWeaponGun", &C::attachmentRightHandWeaponGun)(
        "attachmentRightHandWeaponGunMidboss", &C::attachmentRightHandWeaponGunMidboss)(
        "attachmentRightHandWeaponGunBoss", &C::attachmentRightHandWeaponGunBoss);
    // The handcuff controller goes with both handcuff trees; the blind brawl tree is used without
    // a controller change.
    f("animatorControllerHandcuff", &C::animatorControllerHandcuff)("behaviourHandcuff", &C::behaviourHandcuff)(
        "behaviourBrawlBlind", &C::behaviourBrawlBlind)("behaviourHandcuffBlind", &C::behaviourHandcuffBlind);
    // Boss values, read by Kit::BigBody and Kit::ScaleBody when the style is bossBrawl.
    f("animatorControllerBossBrawl", &C::animatorControllerBossBrawl)(
        "bossBrawlDefaultBoneWidth", &C::bossBrawlDefaultBoneWidth)("bossBrawlHeadLengthMulti", &C::bossBrawlHeadLengthMulti)(
        "bossBrawlHeadPercentAlongBone", &C::bossBrawlHeadPercentAlongBone)(
        "bossBrawlArmBoneLengthMulti", &C::bossBrawlArmBoneLengthMulti)("bossBrawlBoneLengthMulti", &C::bossBrawlBoneLengthMulti)(
        "bossBrawlMovementForcesMulti", &C::bossBrawlMovementForcesMulti)(
        "bossBrawlAngularDriveDampnerMulti", &C::bossBrawlAngularDriveDampnerMulti)(
        "bossBrawlStrikeDataSet", &C::bossBrawlStrikeDataSet)("bossBrawlMovementForcesData", &C::bossBrawlMovementForcesData)(
        "bossBrawlOriginalForearmStrikeAreaSettings", &C::bossBrawlOriginalForearmStrikeAreaSettings)(
        "bossBrawlForearmStrikeAreaSettings", &C::bossBrawlForearmStrikeAreaSettings)(
        "bossBrawlLegStrikeAreaSettings", &C::bossBrawlLegStrikeAreaSettings);
    // Mid-boss values. Unlike the boss, this style has its own torso and leg multipliers and the
    // prevent-pass settings.
    f("animatorControllerMidBoss", &C::animatorControllerMidBoss)("midBossPreventPassForce", &C::midBossPreventPassForce)(
        "midBossPreventPassBuffer", &C::midBossPreventPassBuffer)("midBossPreventPassCurve", &C::midBossPreventPassCurve)(
        "midBossDefaultBoneWidth", &C::midBossDefaultBoneWidth)("midBossHeadLengthMulti", &C::midBossHeadLengthMulti)(
        "midBossHeadPercentAlongBone", &C::midBossHeadPercentAlongBone)("midBossTorsoLengthMulti", &C::midBossTorsoLengthMulti)(
        "midBossLegLengthMulti", &C::midBossLegLengthMulti)("midBossArmLengthMulti", &C::midBossArmLengthMulti)(
        "midBossMovementForcesMulti", &C::midBossMovementForcesMulti)(
        "midBossAngularDriveDampnerMulti", &C::midBossAngularDriveDampnerMulti)(
        "midBossStrikeDataSet", &C::midBossStrikeDataSet)("midBossMovementForcesData", &C::midBossMovementForcesData)(
        "midBossOriginalForearmStrikeAreaSettings", &C::midBossOriginalForearmStrikeAreaSettings)(
        "midBossShinStrikeAreaSettings", &C::midBossShinStrikeAreaSettings);
}

void CharacterCreationManager::CheckAuthored(engine::ReadContext& ctx) const {
    // The test is written as "value > 0" so that NaN fails along with zero and negative widths.
    // The members start at 0, so a width that was never authored is reported too.
    auto positive = [&](const char* field, float value) {
        if (value > 0) return;
        // The step must stay in scope until Fail has run, so that the error is reported under this
        // field.
        engine::PathStep step(ctx, field);
        ctx.Fail("expected a bone width above 0 (the strike boxes scale by it)");
    };
    positive("bossBrawlDefaultBoneWidth", bossBrawlDefaultBoneWidth);
    positive("midBossDefaultBoneWidth", midBossDefaultBoneWidth);
}
