/*
 * Holds data only; the edits themselves are made by the Kit in CharacterData.cpp. Length and force
 * multipliers start at 1, which leaves a body as it was, while the two bone widths start at 0 and
 * have to be authored to pass CheckAuthored.
 */
#pragma once
// Everything the character kits need (CharacterData::ApplyChangesToBase): the attachment
// templates, the replacement animator controllers and behaviour trees, and the boss and
// mid-boss proportions and tuning. A singleton on the scene object "CharacterCreationManager".
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/graph/BehaviourTree.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/combat/StrikeAreaSettings.h"
#include "game/combat/StrikeDataSet.h"
#include "game/fighter/MovementForcesData.h"

class CharacterCreationManager : public engine::Component {
public:
    using TemplateRef = engine::AssetRef<engine::Template>;
    using ControllerRef = engine::AssetRef<engine::AnimatorController>;
    using TreeRef = engine::AssetRef<engine::BehaviourTree>;

    static engine::Handle<CharacterCreationManager> i;
    /// `i`, else the component on the object named "CharacterCreationManager".
    static CharacterCreationManager* I();

    // Each is added to a named bone when the matching CharacterData choice is set. The bat and the
    // gun come in three versions, picked by fighting style.
    TemplateRef attachmentHelmet, attachmentTwoHitHelmet, attachementHandcuffs, attachmentChainNeckBackwards,
        attachmentChainNeckForwards, attachmentChainLegBackwards, attachmentBlindfold, attachmentBlackBelt,
        attachmentBlackHeadband, attachmentShieldWood, attachmentShieldMetal, attachmentLeftHandWeaponGlove,
        attachmentRightHandWeaponThrowingKnife, attachmentRightHandWeaponThrowingKnifePouch, attachmentLeftHandWeaponBat,
        attachmentLeftHandWeaponBatMidboss, attachmentLeftHandWeaponBatBoss, attachmentRightHandWeaponGun,
        attachmentRightHandWeaponGunMidboss, attachmentRightHandWeaponGunBoss;

    ControllerRef animatorControllerHandcuff;
    // Cuffed fighters take one of the two handcuff trees; the brawl tree is set only for a
    // blindfolded fighter.
    TreeRef behaviourHandcuff, behaviourBrawlBlind, behaviourHandcuffBlind;

    ControllerRef animatorControllerBossBrawl;
    // The arm multiplier covers Arm and Forearm, the head one Head, and the general one the
    // remaining bones except Root.
    float bossBrawlDefaultBoneWidth = 0, bossBrawlHeadLengthMulti = 1, bossBrawlHeadPercentAlongBone = 1,
          bossBrawlArmBoneLengthMulti = 1, bossBrawlBoneLengthMulti = 1, bossBrawlMovementForcesMulti = 1,
          bossBrawlAngularDriveDampnerMulti = 1;
    // Handed to the fighter as its strikeDataSet; the mid-boss has its own below.
    engine::AssetRef<StrikeDataSet> bossBrawlStrikeDataSet;
    MovementForcesDataRef bossBrawlMovementForcesData;
    // The "Original" settings replace the forearm's first strike area. The other two are appended
    // as extra areas on the forearm and the leg.
    StrikeAreaSettings bossBrawlOriginalForearmStrikeAreaSettings, bossBrawlForearmStrikeAreaSettings,
        bossBrawlLegStrikeAreaSettings;

    ControllerRef animatorControllerMidBoss;
    // Copied to the fighter for the mid-boss only; a boss keeps the values it already has.
    float midBossPreventPassForce = 0, midBossPreventPassBuffer = 0;
    engine::AnimationCurve midBossPreventPassCurve;
    // Torso, legs, arms and head are scaled separately; a bone outside those groups keeps its
    // length.
    float midBossDefaultBoneWidth = 0, midBossHeadLengthMulti = 1, midBossHeadPercentAlongBone = 1,
          midBossTorsoLengthMulti = 1, midBossLegLengthMulti = 1, midBossArmLengthMulti = 1,
          midBossMovementForcesMulti = 1, midBossAngularDriveDampnerMulti = 1;
    engine::AssetRef<StrikeDataSet> midBossStrikeDataSet;
    MovementForcesDataRef midBossMovementForcesData;
    // The first replaces the forearm's first area, the second is appended to the shin.
    StrikeAreaSettings midBossOriginalForearmStrikeAreaSettings, midBossShinStrikeAreaSettings;

    static void Fields(engine::FieldList<CharacterCreationManager>& f);
    /// Rejects the boss and mid-boss widths of 0 or less: their strike boxes divide by them.
    void CheckAuthored(engine::ReadContext& ctx) const;
    void Awake() override;
};
