// Character kits applied to the real fighter template, with the game's own kit pieces.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fighter/AttachementBase.h"
#include "game/control/CharacterCreationManager.h"
#include "game/control/CharacterData.h"
#include "game/control/VSPrefabs.h"
#include "game/seams/CustomizationManager.h"
#include "tests/game/fighter/FighterWorld.h"

using namespace engine;
using fighter_world::FighterWorld;
using CD = CharacterData;

namespace {
/// A fighter arena with the game scene's kit and cosmetics managers.
struct KitArena : FighterWorld {
    // Builds just the two managers from the game scene and leaves its other objects out. The base
    // class has to have made the world first. If the scene had no CharacterCreationManager, ccm
    // could be null, which the first test asserts against.
    KitArena() {
        Json scene = Assets::LoadJson("scenes/Game.json");
        for (const Json& o : scene["objects"])
            if (o.value("name", "") == "CharacterCreationManager" || o.value("name", "") == "CustomizationManager")
                world->BuildFromJson(o, "scenes/Game.json");
        ccm = CharacterCreationManager::I();
    }
    /// A fresh, unbuilt team fighter from the template.
    GeneratorHumanid& Fresh() {
        // Kits edit the bone records, so a fighter is handed out before Build has turned those
        // records into limbs. Each call makes a separate fighter in the same world, which lets a
        // test keep one untouched as a reference.
        const Template* tmpl = Assets::Load<Template>(fighter_world::kTemplate).get();
        return *world->Instantiate(*tmpl)->GetComponent<GeneratorHumanid>();
    }
    CharacterCreationManager* ccm = nullptr;
};

/// Everything a kit may change, as one comparable value.
Json Snapshot(GeneratorHumanid& g) {
    // Enums are stored as integers and assets as their paths, so two snapshots can be compared
    // with == and a failure prints readable values. A kit setting that is not written here can
    // change without any snapshot test noticing.
    Json out;
    for (const BoneSpecs& s : g.boneSpecs) out["specs"].push_back(s.Write());
    out["width"] = g.defaultBoneWidth;
    out["damper"] = g.defaultDamper;
    auto* f = g.GetComponent<HumanidController>();
    for (auto s : f->strikes) out["strikes"].push_back(static_cast<int>(s));
    out["speed"] = {f->maxMoveOffenseVelocity, f->maxMoveDefenseVelocity};
    out["eyes"] = static_cast<int>(f->eyeType);
    out["type"] = static_cast<int>(f->humanidType);
    out["strikeSet"] = f->strikeDataSet.path();
    out["controller"] = g.GetComponent<Animator>()->controller.path();
    const BehaviourTree* tree = g.GetComponent<BehaviourTreeOwner>()->current();
    // A fighter without a current tree is recorded as an empty name, so it can still be compared
    // with one that has a tree.
    out["tree"] = tree ? tree->name : "";
    return out;
}
// The lookup result is dereferenced unchecked, so the name must exist on the fighter. The
// reference points into g.boneSpecs and should not be kept across a kit that may add records.
const BoneSpecs& Spec(GeneratorHumanid& g, const char* name) { return *GeneratorHumanid::GetBoneSpecs(g, name); }
}  // namespace

TEST(CharacterKits, TheAllNoneBrawlKitChangesNothing) {
    KitArena arena;
    ASSERT_NE(arena.ccm, nullptr);
    GeneratorHumanid& g = arena.Fresh();
    // The snapshot is of the same fighter before and after, so the test needs no expected values
    // of its own.
    Json before = Snapshot(g);
    CD plain;
    plain.ApplyChangesToBase(g, 2);
    EXPECT_EQ(Snapshot(g), before);
}

TEST(CharacterKits, TheTreeFollowsTheStyleAndTheBlindfold) {
    struct Case {
        CD::FightStyle style;
        CD::VisionImpaired vision;
        const char* tree;
    };
    using F = CD::FightStyle;
    using V = CD::VisionImpaired;
    // Both boss styles use the brawler's blind tree; only the cuffed style has trees of its own.
    const Case cases[] = {
        {F::brawl, V::none, "Brawler - Full"},       {F::brawl, V::blindfold, "Brawler - Blind"},
        {F::cuffed, V::none, "Handcuff - Full"},     {F::cuffed, V::blindfold, "Handcuff - Blind"},
        {F::bossBrawl, V::blindfold, "Brawler - Blind"}, {F::midBoss, V::blindfold, "Brawler - Blind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToString(c.style)) + " " + std::string(EnumToString(c.vision)));
        // A new world for each case keeps one kit's changes away from the next.
        KitArena arena;
        GeneratorHumanid& g = arena.Fresh();
        CD kit;
        kit.fightStyle = c.style;
        kit.visionImpaired = c.vision;
        kit.ApplyChangesToBase(g, 1);
        const BehaviourTree* tree = g.GetComponent<BehaviourTreeOwner>()->current();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->name, c.tree);
        // Searches by prefab name because the head can carry other attachments, such as the eyes,
        // and the blindfold's place among them is not part of the rule.
        bool blindfolded = std::any_of(Spec(g, "Head").attachments.begin(), Spec(g, "Head").attachments.end(),
                                       [](const Attachment& a) { return a.prefab.Get()->name() == "Blindfold"; });
        EXPECT_EQ(blindfolded, c.vision == V::blindfold);
    }
}

TEST(CharacterKits, TheBossScalesItsBodyAndWhatItCarriesButNotTheLaterPieces) {
    KitArena arena;
    GeneratorHumanid& g = arena.Fresh();
    // Never given a kit. Expected sizes are this fighter's values times the manager's multipliers,
    // so the test keeps holding when the template or the boss tuning is changed in the content.
    GeneratorHumanid& reference = arena.Fresh();
    CharacterCreationManager& b = *arena.ccm;
    CD kit;
    kit.fightStyle = CD::FightStyle::bossBrawl;
    kit.helmet = CD::Helmet::oneHit;
    kit.leftHandWeapon = CD::LeftHandWeapon::bat;
    kit.chainNeck = CD::ChainNeck::forwards;
    kit.ApplyChangesToBase(g, 2);

    // The root is the exception that keeps its length. Torso and shin share one multiplier, while
    // the arm and the head each have their own.
    EXPECT_FLOAT_EQ(Spec(g, "Root").length, Spec(reference, "Root").length);
    EXPECT_FLOAT_EQ(Spec(g, "Torso").length, Spec(reference, "Torso").length * b.bossBrawlBoneLengthMulti);
    EXPECT_FLOAT_EQ(Spec(g, "Shin").length, Spec(reference, "Shin").length * b.bossBrawlBoneLengthMulti);
    EXPECT_FLOAT_EQ(Spec(g, "Arm").length, Spec(reference, "Arm").length * b.bossBrawlArmBoneLengthMulti);
    EXPECT_FLOAT_EQ(Spec(g, "Head").length, Spec(reference, "Head").length * b.bossBrawlHeadLengthMulti);
    // Position along the bone and default width are replaced by the manager's values, not
    // multiplied.
    EXPECT_FLOAT_EQ(Spec(g, "Head").percentAlongPosition, b.bossBrawlHeadPercentAlongBone);
    EXPECT_FLOAT_EQ(g.defaultBoneWidth, b.bossBrawlDefaultBoneWidth);
    // Carried pieces scale with their limb: the helmet and eyes with the head, the bat with its hand.
    EXPECT_FLOAT_EQ(Spec(g, "Head").attachments.back().scale.x, b.bossBrawlHeadLengthMulti);
    // The left hand is a record of its own that the kit puts at the end of the list, so it is
    // reached by position and then confirmed by name and side.
    const BoneSpecs& hand = g.boneSpecs.back();
    EXPECT_EQ(hand.name, "Hand");
    EXPECT_EQ(hand.symetricType, Sides::Left);
    // A boss gets a separate bat prefab, and its scale still follows the hand's multiplier.
    EXPECT_EQ(hand.attachments.at(0).prefab.path(), b.attachmentLeftHandWeaponBatBoss.path());
    EXPECT_FLOAT_EQ(hand.attachments.at(0).scale.x, b.bossBrawlBoneLengthMulti);
    // The neck chain comes after the body change: only its own boss adjustment.
    EXPECT_FLOAT_EQ(Spec(g, "Torso").attachments.back().scale.x, 1.35f);
    // The head's strike circle scales; the forearm's boss areas are copied in unscaled.
    EXPECT_FLOAT_EQ(Spec(g, "Head").strikeAreas[0].strikeAreaRadius,
                    Spec(reference, "Head").strikeAreas[0].strikeAreaRadius * b.bossBrawlHeadLengthMulti);
    // Area 0 holds the manager's settings for the original forearm area and area 1 the additional
    // boss one, so the order matters to these two checks.
    ASSERT_EQ(Spec(g, "Forearm").strikeAreas.size(), 2u);
    EXPECT_FLOAT_EQ(Spec(g, "Forearm").strikeAreas[0].strikeAreaRadius, b.bossBrawlOriginalForearmStrikeAreaSettings.strikeAreaRadius);
    EXPECT_EQ(Spec(g, "Forearm").strikeAreas[1].strikeAreaRectHalfExtents, b.bossBrawlForearmStrikeAreaSettings.strikeAreaRectHalfExtents);
    // The boss area for the leg is found at the end of the leg's list.
    EXPECT_EQ(Spec(g, "Leg").strikeAreas.back().strikeAreaRectHalfExtents, b.bossBrawlLegStrikeAreaSettings.strikeAreaRectHalfExtents);
    auto* fighter = g.GetComponent<HumanidController>();
    EXPECT_EQ(fighter->humanidType, ControllerBase::HumanidType::boss);
    EXPECT_EQ(fighter->eyeType, Eyes::EyeType::closed);
    EXPECT_FLOAT_EQ(fighter->maxMoveOffenseVelocity,
                    reference.GetComponent<HumanidController>()->maxMoveOffenseVelocity * b.bossBrawlMovementForcesMulti);
    // The kit reached only this fighter: a new one from the template is as authored.
    EXPECT_EQ(Snapshot(arena.Fresh()), Snapshot(reference));
    // And the changed records build a whole rig with the bat in the left hand.
    ASSERT_TRUE(g.Build(true, false));
    EXPECT_NE(g.object().FindChild("Left Hand/Bat Boss"), nullptr);
    EXPECT_NE(g.object().FindChild("Head/Helmet"), nullptr);
}

TEST(CharacterKits, DampersRoundHalvesToTheEvenNeighbour) {
    // Each pair is the damper put in and the value expected out. 2.5 and 3.5 lie halfway between
    // integers and go to the even one, 2 and 4, where rounding halves up would give 3 and 4. 40 is
    // already whole, and 0.4 drops to 0.
    const float cases[][2] = {{2.5f, 2}, {3.5f, 4}, {40, 40}, {0.4f, 0}};
    for (const auto& c : cases) {
        KitArena arena;
        // With a multiplier of 1 the scaled damper equals the input, so any difference in the
        // result comes from the rounding alone. It is set on this arena's manager and must be in
        // place before the kit is applied.
        arena.ccm->bossBrawlAngularDriveDampnerMulti = 1;
        GeneratorHumanid& g = arena.Fresh();
        g.defaultDamper = c[0];
        // Spec returns a const reference, so the record is looked up by index to be able to write
        // to it.
        BoneSpecs& arm = g.boneSpecs[static_cast<size_t>(GeneratorHumanid::GetBoneSpecsIndex(g, "Arm"))];
        // The fighter's default and a record with its own damper are both scaled and rounded, so
        // both get the same input and must give the same output.
        arm.customDamper = true;
        arm.damper = c[0];
        CD boss;
        boss.fightStyle = CD::FightStyle::bossBrawl;
        boss.ApplyChangesToBase(g, 1);
        EXPECT_FLOAT_EQ(g.defaultDamper, c[1]) << c[0];
        EXPECT_FLOAT_EQ(Spec(g, "Arm").damper, c[1]) << c[0];
    }
}

TEST(CharacterKits, KnivesAndTheMidBossFace) {
    KitArena arena;
    // Lists the intVar of every attachment on the leg, in order. Comparing the whole list checks
    // the number of pouches as well as what each one holds; an empty list means no pouch.
    auto pouches = [](GeneratorHumanid& g) {
        std::vector<int> counts;
        for (const Attachment& a : Spec(g, "Leg").attachments) counts.push_back(a.intVar);
        return counts;
    };
    // One knife adds no pouch to the leg, while ten leave a single leg attachment with an intVar
    // of 5.
    for (auto [amount, expected] : {std::pair{CD::ThrowingKnifeAmount::one, std::vector<int>{}},
                                    std::pair{CD::ThrowingKnifeAmount::ten, std::vector<int>{5}}}) {
        GeneratorHumanid& g = arena.Fresh();
        CD knives;
        knives.rightHandWeapon = CD::RightHandWeapon::throwingKnife;
        knives.throwingKnifeAmount = amount;
        knives.ApplyChangesToBase(g, 1);
        EXPECT_EQ(pouches(g), expected);
        // The knife in the hand is there for both amounts, as the forearm's last attachment.
        EXPECT_EQ(Spec(g, "Forearm").attachments.back().prefab.path(), arena.ccm->attachmentRightHandWeaponThrowingKnife.path());
    }
    GeneratorHumanid& g = arena.Fresh();
    CD midBoss;
    midBoss.fightStyle = CD::FightStyle::midBoss;
    midBoss.ApplyChangesToBase(g, 2);
    EXPECT_EQ(g.GetComponent<HumanidController>()->eyeType, Eyes::EyeType::angry);
    // The scar is added after the eyes, so it is the last attachment and the eyes are the first.
    const Attachment& face = Spec(g, "Head").attachments.back();
    EXPECT_EQ(face.prefab.Get()->name(), "Eye Scar");
    EXPECT_FLOAT_EQ(face.scale.x, Spec(g, "Head").attachments.front().scale.x);  // sized like the eyes
    EXPECT_TRUE(face.matchPlayerColor);
}

TEST(CharacterKits, AChainedPairDiffersOnlyByItsNeckChains) {
    CD forwards, backwards, none;
    forwards.chainNeck = CD::ChainNeck::forwards;
    backwards.chainNeck = CD::ChainNeck::backwards;
    // The three comparisons split the neck chain differently. Equals sees forwards and backwards
    // as different, the second method treats the two directions as the same, and the third is true
    // only if the chains differ, so a kit compared with itself gives false.
    EXPECT_FALSE(forwards.Equals(&backwards));
    EXPECT_TRUE(forwards.EqualsWithNeckChainsNotDifferentiated(&backwards));
    EXPECT_TRUE(forwards.EqualExceptNeckChainDifferent(&backwards));
    EXPECT_FALSE(forwards.EqualExceptNeckChainDifferent(&forwards));
    // Ignoring the direction does not ignore the chain: having one and having none still differ.
    EXPECT_FALSE(forwards.EqualsWithNeckChainsNotDifferentiated(&none));
    EXPECT_FALSE(forwards.Equals(nullptr));
    CD gun = none;
    gun.rightHandWeapon = CD::RightHandWeapon::gun;
    EXPECT_TRUE(gun.Equals(&none));  // the right hand is not compared
    VSPrefabOptions a, b;
    // One differing field is enough to make the options unequal; a null argument gives false
    // instead of being dereferenced.
    b.throwingKnifeAmount = CD::ThrowingKnifeAmount::two;
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(CharacterKits, KitPiecesAreBuiltOnTheirLimbsFollowingColouredAndSolid) {
    KitArena arena;
    GeneratorHumanid& g = arena.Fresh();
    CD kit;
    kit.shield = CD::Shield::wood;
    kit.ApplyChangesToBase(g, 1);
    // The belt goes on after the kit and before Build, because Build makes the pieces from the
    // records as they stand at that moment.
    GeneratorHumanid::AddBelt(g, true, {0, 0, 1, 1});
    BoneSpecs& torso = g.boneSpecs[static_cast<size_t>(GeneratorHumanid::GetBoneSpecsIndex(g, "Torso"))];
    // AddBelt has just appended the belt to the torso, so the last attachment is the belt. Setting
    // the flag makes its sprite take the fighter's colour.
    torso.attachments.back().matchPlayerColor = true;
    ASSERT_TRUE(g.Build(true, false));
    Object& o = g.object();

    Object* belt = o.FindChild("Black Belt");
    ASSERT_NE(belt, nullptr);
    auto* follow = belt->GetComponent<AttachementBase>();
    // The belt is tied to the torso through its follower component, which holds the target and a
    // fixed offset.
    EXPECT_EQ(follow->parentTransform.Get(), o.FindChild("Torso"));
    EXPECT_EQ(follow->parentTransformOffset, Vec2(-0.35f, 0.025f));
    EXPECT_EQ(belt->FindChild("Sprite")->GetComponent<SpriteRenderer>()->color, g.color);
    // The position right after Build is kept to compare with the one a frame later. A follower
    // with a wrong starting offset would jump on that first frame; 0.02 leaves room for the body's
    // own movement.
    Vec3 placed = belt->transform().position();
    arena.Frames(1);
    EXPECT_NEAR(glm::distance(belt->transform().position(), placed), 0, 0.02f);  // follows from where it was built

    // The shield belongs to one arm only, so the left forearm is checked for its absence too.
    EXPECT_NE(o.FindChild("Right Forearm/Shield Wood"), nullptr);
    EXPECT_EQ(o.FindChild("Left Forearm/Shield Wood"), nullptr);
    auto* group = o.FindChild("Right Forearm/Sprite")->GetComponent<SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder, 2);
    auto* guard = o.FindChild("Right Forearm/Shield Wood")->GetComponent<BoxCollider>();
    ASSERT_NE(guard, nullptr);
    // The collider needs real depth along z as well as its visible width and height.
    EXPECT_GT(guard->bounds().extents.z, 0.05f);
}
