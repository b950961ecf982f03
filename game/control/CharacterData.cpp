/*
 * Turns a character's authored choices into edits on the generator of a fighter being built.
 * ApplyChangesToBase wraps the generator and the CharacterCreationManager in a Kit, then works in
 * a fixed order: helmet and blindfold, weapons, fighting style, and last the chains, belt and
 * headband. The order matters because the boss styles scale whatever already hangs on the bones,
 * while pieces added afterwards keep the size they are given. Kit finds bones by name, and a
 * missing one is logged and its edit skipped.
 */
#include "game/control/CharacterData.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/scene/Object.h"
#include "game/control/CharacterCreationManager.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/fighter/HumanidController.h"

namespace {
constexpr const char* kLog = "CharacterData";
/// The face catalogue's item a mid-boss of the second team wears.
constexpr int kMidBossFaceItem = 1;
using CCM = CharacterCreationManager;

/// Halves to the even neighbour, as the dampers are rounded (2.5 gives 2, 3.5 gives 4).
float RoundHalfToEven(float v) { return std::nearbyint(v); }

/// The kit's edits on one fighter being built: its generator and the components beside it.
struct Kit {
    // References only, so a Kit must not outlive the call that makes it. Its methods are const,
    // yet they still change the generator through `g`.
    const CharacterData& data;
    GeneratorHumanid& g;
    const CCM& ccm;

    // Returns a pointer into g.boneSpecs, or null after logging. Don't hold it across AddHand,
    // which appends to that list and can move its elements.
    BoneSpecs* Spec(const char* name) const {
        int index = GeneratorHumanid::GetBoneSpecsIndex(g, name);
        if (index < 0) {
            engine::LogError(kLog, g.object().Path(), ": no bone spec '", name, "' for the kit of '", data.name, "'");
            return nullptr;
        }
        return &g.boneSpecs[static_cast<size_t>(index)];
    }
    /// Appends an attachment that keeps its own rotation (every kit piece does).
    Attachment* Add(const char* limb, const CCM::TemplateRef& prefab, Sides side, bool parented, float x, float y,
                    bool ownSortingGroup = false, int sortingOrder = 0, int intVar = 0) const {
        // A missing limb gives null, so callers that adjust the new attachment must test the
        // result. The pointer is meant for immediate use, as a further append to the same list can
        // invalidate it.
        BoneSpecs* spec = Spec(limb);
        if (!spec) return nullptr;
        spec->attachments.emplace_back(prefab, x, y, parented, false, side, ownSortingGroup, sortingOrder, false, intVar);
        return &spec->attachments.back();
    }
    /// A hand bone on the forearm carrying a weapon.
    void AddHand(const CCM::TemplateRef& prefab, Sides side) const {
        // The hand is a new bone spec and not an attachment on the forearm. As it is added before
        // the style is applied, ScaleBody also visits it: a boss scales its weapon by the general
        // bone multiplier, a mid-boss by 1.
        BoneSpecs hand;
        hand.name = "Hand";
        hand.boneParent = hand.limbParent = "Forearm";
        hand.symetrical = true;
        hand.symetricType = side;
        hand.percentAlongPosition = 1;
        hand.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        hand.attachments.emplace_back(prefab, 0.f, 0.f, true, false, side, false, 0, false, 0);
        g.boneSpecs.push_back(std::move(hand));
    }
    HumanidController* Fighter() const { return g.GetComponent<HumanidController>(); }
    // Updates both the stored reference and the running controller, so the two agree.
    void SetAnimatorController(const CCM::ControllerRef& controller) const {
        auto* animator = g.GetComponent<engine::Animator>();
        if (!animator) return engine::LogError(kLog, g.object().Path(), ": no animator to take the kit's controller");
        animator->controller = controller;
        animator->SetRuntimeController(controller.shared());
    }
    void SetTree(const CCM::TreeRef& tree) const {
        auto* owner = g.GetComponent<engine::BehaviourTreeOwner>();
        if (!owner) return engine::LogError(kLog, g.object().Path(), ": no behaviour-tree owner to take the kit's tree");
        owner->tree = tree;
        owner->SetTree(tree.shared());
    }
    // Does nothing for a fighter that can see, which keeps the tree it already has.
    void BlindTreeChange() const {
        if (data.visionImpaired == CharacterData::VisionImpaired::blindfold) SetTree(ccm.behaviourBrawlBlind);
    }
    static void SetLimits(BoneSpecs& spec, float low, float high) {
        spec.useLimits = true;
        spec.limitMin = low;
        spec.limitMax = high;
    }
    static void SetSpring(BoneSpecs& spec, float spring) {
        spec.customSpring = true;
        spec.spring = spring;
    }

    void Weapons() const;
    void Cuffed() const;
    /// The boss and mid-boss changes, told apart by `boss`.
    void BigBody(bool boss, int team) const;
    void ScaleBody(bool boss, float w0) const;
    void NeckChain() const;
};

void Kit::Weapons() const {
    using S = CharacterData::FightStyle;
    // The explicit return type keeps this a reference into the manager and avoids copying an asset
    // reference. Brawl and cuffed fighters both get the normal version.
    auto byStyle = [&](const CCM::TemplateRef& normal, const CCM::TemplateRef& midBoss, const CCM::TemplateRef& boss) -> const CCM::TemplateRef& {
        return data.fightStyle == S::midBoss ? midBoss : data.fightStyle == S::bossBrawl ? boss : normal;
    };
    if (data.leftHandWeapon == CharacterData::LeftHandWeapon::bat)
        AddHand(byStyle(ccm.attachmentLeftHandWeaponBat, ccm.attachmentLeftHandWeaponBatMidboss, ccm.attachmentLeftHandWeaponBatBoss),
                Sides::Left);
    else if (data.leftHandWeapon == CharacterData::LeftHandWeapon::glove)
        Add("Forearm", ccm.attachmentLeftHandWeaponGlove, Sides::Left, true, 0, -0.35f);
    // The shield is independent of both weapon choices, so it can share the right forearm with a
    // throwing knife. It gets its own sorting group at order 2.
    if (data.shield != CharacterData::Shield::none)
        Add("Forearm", data.shield == CharacterData::Shield::wood ? ccm.attachmentShieldWood : ccm.attachmentShieldMetal,
            Sides::Right, true, 0, 0, true, 2);
    if (data.rightHandWeapon == CharacterData::RightHandWeapon::gun) {
        AddHand(byStyle(ccm.attachmentRightHandWeaponGun, ccm.attachmentRightHandWeaponGunMidboss, ccm.attachmentRightHandWeaponGunBoss),
                Sides::Right);
    } else if (data.rightHandWeapon == CharacterData::RightHandWeapon::throwingKnife) {
        Add("Forearm", ccm.attachmentRightHandWeaponThrowingKnife, Sides::Right, true, 0.13f, -0.22f);
        // One knife is the one in hand; more come in a pouch holding the amount's value.
        if (data.throwingKnifeAmount != CharacterData::ThrowingKnifeAmount::one)
            Add("Leg", ccm.attachmentRightHandWeaponThrowingKnifePouch, Sides::Left, true, 0, 0, false, 0,
                static_cast<int>(data.throwingKnifeAmount));
    }
}

// Stiff arms, a separate controller and a handcuff tree together make the cuffed style. It picks
// its tree itself instead of calling BlindTreeChange, because sighted cuffed fighters need a
// different tree too.
void Kit::Cuffed() const {
    Add("Forearm", ccm.attachementHandcuffs, Sides::Both, true, -0.02f, 0);
    if (BoneSpecs* forearm = Spec("Forearm")) {
        SetSpring(*forearm, 5);
        SetLimits(*forearm, -15, 15);
    }
    if (BoneSpecs* arm = Spec("Arm")) {
        SetSpring(*arm, 5);
        arm->customDamper = true;
        arm->damper = 10;
        SetLimits(*arm, 30, 60);
    }
    SetAnimatorController(ccm.animatorControllerHandcuff);
    // Only the first two strike slots are replaced. The size test keeps a fighter with a shorter
    // list from being written past its end.
    if (HumanidController* fighter = Fighter(); fighter && fighter->strikes.size() >= 2) {
        fighter->strikes[0] = CombatTypes::Strikes::HandcuffOffenseUp;
        fighter->strikes[1] = CombatTypes::Strikes::HandcuffDefenseDoubleDownChargeRelease;
    }
    bool blind = data.visionImpaired == CharacterData::VisionImpaired::blindfold;
    SetTree(blind ? ccm.behaviourHandcuffBlind : ccm.behaviourHandcuff);
}

// Many of these edits multiply values in place, so running this twice on one generator would
// compound them: a multiplier of 1.5 would become 2.25.
void Kit::BigBody(bool boss, int team) const {
    HumanidController* fighter = Fighter();
    SetAnimatorController(boss ? ccm.animatorControllerBossBrawl : ccm.animatorControllerMidBoss);
    float moveMulti = boss ? ccm.bossBrawlMovementForcesMulti : ccm.midBossMovementForcesMulti;
    if (fighter) {
        fighter->maxMoveDefenseVelocity *= moveMulti;
        fighter->maxMoveOffenseVelocity *= moveMulti;
    }
    // The old width has to be saved before the next line overwrites it, because ScaleBody needs
    // both to work out the width ratio.
    float w0 = g.defaultBoneWidth;
    g.defaultBoneWidth = boss ? ccm.bossBrawlDefaultBoneWidth : ccm.midBossDefaultBoneWidth;
    if (fighter) {
        fighter->strikeDataSet = boss ? ccm.bossBrawlStrikeDataSet : ccm.midBossStrikeDataSet;
        fighter->movementForcesData = boss ? ccm.bossBrawlMovementForcesData : ccm.midBossMovementForcesData;
        if (!boss) {
            fighter->preventPassBuffer = ccm.midBossPreventPassBuffer;
            fighter->preventPassForce = ccm.midBossPreventPassForce;
            fighter->preventPassCurve = ccm.midBossPreventPassCurve;
        }
    }
    // Team 1 keeps its own face. On any other team a boss gets closed eyes, and a mid-boss gets
    // angry eyes and an extra face item.
    if (fighter && team != 1) {
        fighter->eyeType = boss ? Eyes::EyeType::closed : Eyes::EyeType::angry;
        if (!boss) GeneratorHumanid::AddFaceCustomization(g, kMidBossFaceItem);
    }
    float damperMulti = boss ? ccm.bossBrawlAngularDriveDampnerMulti : ccm.midBossAngularDriveDampnerMulti;
    // Rounded to a whole number: a damper of 5 with a multiplier of 0.5 gives 2.5, stored as 2.
    // The loop below treats bones with a custom damper the same way and leaves the rest alone.
    g.defaultDamper = RoundHalfToEven(g.defaultDamper * damperMulti);
    for (BoneSpecs& spec : g.boneSpecs)
        if (spec.customDamper) spec.damper = RoundHalfToEven(spec.damper * damperMulti);
    // Must come before the strike areas are replaced or appended below. Those settings are
    // authored at their final size and would otherwise be scaled again.
    ScaleBody(boss, w0);
    BoneSpecs* forearm = Spec("Forearm");
    if (forearm && forearm->strikeAreas.empty())
        engine::LogError(kLog, g.object().Path(), ": the forearm has no strike area for the kit of '", data.name, "' to replace");
    // Clone gives this fighter its own copy of the shared settings. Without an existing first area
    // there is nothing to replace, but a boss still gets the appended one.
    if (forearm && !forearm->strikeAreas.empty())
        forearm->strikeAreas[0] = (boss ? ccm.bossBrawlOriginalForearmStrikeAreaSettings : ccm.midBossOriginalForearmStrikeAreaSettings).Clone();
    if (boss) {
        if (forearm) forearm->strikeAreas.push_back(ccm.bossBrawlForearmStrikeAreaSettings.Clone());
        if (BoneSpecs* leg = Spec("Leg")) leg->strikeAreas.push_back(ccm.bossBrawlLegStrikeAreaSettings.Clone());
    } else if (BoneSpecs* shin = Spec("Shin")) {
        shin->strikeAreas.push_back(ccm.midBossShinStrikeAreaSettings.Clone());
    }
    BlindTreeChange();
    if (fighter) fighter->humanidType = boss ? ControllerBase::HumanidType::boss : ControllerBase::HumanidType::midboss;
}

void Kit::ScaleBody(bool boss, float w0) const {
    // Compares the new width, already stored in the generator, with the old one: going from 0.2 to
    // 0.3 gives 1.5.
    float widthRatio = g.defaultBoneWidth / w0;
    for (BoneSpecs& spec : g.boneSpecs) {
        if (spec.name == "Root") continue;
        // The starting value applies to bones not named below. For a mid-boss it is 1, so such
        // bones keep their length, though their strike boxes still widen.
        float m = boss ? ccm.bossBrawlBoneLengthMulti : 1;
        if (spec.name == "Head") {
            m = boss ? ccm.bossBrawlHeadLengthMulti : ccm.midBossHeadLengthMulti;
            spec.percentAlongPosition = boss ? ccm.bossBrawlHeadPercentAlongBone : ccm.midBossHeadPercentAlongBone;
        } else if (spec.name == "Arm" || spec.name == "Forearm") {
            m = boss ? ccm.bossBrawlArmBoneLengthMulti : ccm.midBossArmLengthMulti;
        } else if (!boss && spec.name == "Torso") {
            m = ccm.midBossTorsoLengthMulti;
        } else if (!boss && (spec.name == "Leg" || spec.name == "Shin")) {
            m = ccm.midBossLegLengthMulti;
        }
        spec.length *= m;
        // Attachments grow with their bone, which is why the helmet, blindfold and weapons are
        // added before this runs.
        for (Attachment& a : spec.attachments) a.scale *= m;
        for (StrikeAreaSettings& s : spec.strikeAreas) {
            s.strikeAreaRadius *= m;
            // x follows the bone's length and y its thickness. With m = 1.2 and a ratio of 1.5,
            // half extents of (0.5, 0.2) become (0.6, 0.3); z is always set to 0.
            s.strikeAreaRectHalfExtents = {s.strikeAreaRectHalfExtents.x * m, s.strikeAreaRectHalfExtents.y * widthRatio, 0};
        }
    }
}

// Runs after the fighting style, so the chain escapes ScaleBody and the boss styles are given
// their own offsets and scale here.
void Kit::NeckChain() const {
    bool backwards = data.chainNeck == CharacterData::ChainNeck::backwards;
    Attachment* chain = Add("Torso", backwards ? ccm.attachmentChainNeckBackwards : ccm.attachmentChainNeckForwards,
                            Sides::Both, true, backwards ? -0.0725f : 0.0725f, 0.32f);
    // The head's turn is limited even if the chain itself could not be added, because the null
    // test comes afterwards.
    if (BoneSpecs* head = Spec("Head")) SetLimits(*head, -5, 5);
    if (!chain) return;
    // Points away from the body's middle on the chain's side, so the extra offset always pushes
    // outwards. A backwards chain on a boss ends at x = -0.0725 - 0.0275 = -0.1 and y = 0.32 +
    // 0.05 = 0.37.
    float away = backwards ? -1.f : 1.f;
    if (data.fightStyle == CharacterData::FightStyle::bossBrawl) {
        chain->yOffset += 0.05f;
        chain->xOffset += away * 0.0275f;
        chain->scale += engine::Vec2(0.35f);
    } else if (data.fightStyle == CharacterData::FightStyle::midBoss) {
        chain->yOffset -= 0.13f;
        chain->xOffset += away * 0.02f;
        chain->scale += engine::Vec2(0.25f);
    }
}
}  // namespace

void CharacterData::Fields(engine::FieldList<CharacterData>& f) {
    using C = CharacterData;
    f("name", &C::name)("basePrefab", &C::basePrefab)("helmet", &C::helmet)("visionImpaired", &C::visionImpaired)(
        "fightStyle", &C::fightStyle)("chainNeck", &C::chainNeck)("chainLeg", &C::chainLeg)("belt", &C::belt)(
        "headband", &C::headband)("shield", &C::shield)("leftHandWeapon", &C::leftHandWeapon)(
        "rightHandWeapon", &C::rightHandWeapon)("throwingKnifeAmount", &C::throwingKnifeAmount);
}

// Meant to run once per generator: attachments and bones are appended and sizes multiplied, so a
// second call would stack on the first. This object is only read, so one CharacterData can dress
// several fighters.
void CharacterData::ApplyChangesToBase(GeneratorHumanid& generatorHumanid, int team) const {
    const CCM* ccm = CCM::I();
    if (!ccm) {
        engine::LogError(kLog, "no CharacterCreationManager: '", name, "' is built without its kit");
        return;
    }
    Kit kit{*this, generatorHumanid, *ccm};
    if (helmet != Helmet::none)
        kit.Add("Head", helmet == Helmet::oneHit ? ccm->attachmentHelmet : ccm->attachmentTwoHitHelmet, Sides::Both, true, 0, 0);
    // The scale is set before the style is applied, so a boss style multiplies it by the head
    // multiplier: 0.925 with 1.2 gives 1.11.
    if (visionImpaired == VisionImpaired::blindfold)
        if (Attachment* blindfold = kit.Add("Head", ccm->attachmentBlindfold, Sides::Both, false, -0.05f, 0.02f))
            blindfold->scale = {0.925f, 0.925f};
    kit.Weapons();
    // Exactly one style applies. A boss style changes the tree from inside BigBody and a cuffed
    // one from Cuffed, so only plain brawl calls BlindTreeChange here.
    switch (fightStyle) {
        case FightStyle::brawl: kit.BlindTreeChange(); break;
        case FightStyle::cuffed: kit.Cuffed(); break;
        case FightStyle::bossBrawl: kit.BigBody(true, team); break;
        case FightStyle::midBoss: kit.BigBody(false, team); break;
    }
    if (chainNeck != ChainNeck::none) kit.NeckChain();
    // Only the backwards leg chain has a piece. Like the headband, it comes after the scaling and
    // keeps its own size on a boss.
    if (chainLeg == ChainLeg::backwards) kit.Add("Shin", ccm->attachmentChainLegBackwards, Sides::Left, true, -0.02f, -0.15f);
    if (belt == Belt::black) GeneratorHumanid::AddBelt(generatorHumanid);
    if (headband == Headband::black) kit.Add("Head", ccm->attachmentBlackHeadband, Sides::Both, false, 0, 0.15f);
}

// Reapplies just the tree choice, without adding any pieces, so unlike the full kit it can be
// repeated. Without a manager it quietly does nothing.
void CharacterData::SetBrawl(GeneratorHumanid& generatorHumanid) const {
    if (const CCM* ccm = CCM::I()) Kit{*this, generatorHumanid, *ccm}.BlindTreeChange();
}

// --- Equality ---------------------------------------------------------------------------------

bool CharacterData::SameExceptNeckChain(const CharacterData& o) const {
    return helmet == o.helmet && visionImpaired == o.visionImpaired && fightStyle == o.fightStyle &&
           chainLeg == o.chainLeg && belt == o.belt && headband == o.headband && shield == o.shield &&
           leftHandWeapon == o.leftHandWeapon;
}

// Null is never equal, and the same object matches without comparing fields. The neck chain must
// match exactly, including its direction.
bool CharacterData::Equals(const CharacterData* other) const {
    return other && (other == this || (SameExceptNeckChain(*other) && chainNeck == other->chainNeck));
}

bool CharacterData::EqualsWithNeckChainsNotDifferentiated(const CharacterData* other) const {
    if (!other) return false;
    // Any two chains count as a match, so backwards equals forwards, but a chain never matches
    // none.
    bool chainsMatch = chainNeck == other->chainNeck || (chainNeck != ChainNeck::none && other->chainNeck != ChainNeck::none);
    return other == this || (SameExceptNeckChain(*other) && chainsMatch);
}

// True only when both wear a neck chain and the directions differ. One chain against none gives
// false, as do two identical chains.
bool CharacterData::EqualExceptNeckChainDifferent(const CharacterData* other) const {
    return other && other != this && SameExceptNeckChain(*other) && chainNeck != other->chainNeck &&
           chainNeck != ChainNeck::none && other->chainNeck != ChainNeck::none;
}
