/*
 * Builds small rigs from lists of bone specs and checks what the generator hangs on the object:
 * limbs, a tree of bones, joints, IK objects and muscle entries. Spec makes one list entry, and
 * Bench supplies a world, an object and a generator that already holds Root and Torso, so a test
 * adds its own specs, calls Build and looks the results up by name. Two tests read the captured
 * log as well, because there Build has to return false and name the part it could not find.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/anim/Bone2D.h"
#include "engine/anim/IKLimb2D.h"
#include "engine/base/Log.h"
#include "game/core/Utils.h"
#include "game/fighter/Muscle.h"

using namespace engine;
using fighter_world::FighterWorld;

namespace {
// The one parent name goes into both boneParent and limbParent, so a test that needs them to
// differ overwrites a field afterwards. Angles are in degrees.
BoneSpecs Spec(std::string name, std::string parent, float angle, bool symetrical = false, Sides side = Sides::Both) {
    BoneSpecs s;
    s.name = std::move(name);
    s.length = 0.4f;
    s.boneParent = s.limbParent = std::move(parent);
    s.initialRotation = angle;
    s.percentAlongPosition = 1;
    s.physShape = PhysShape::box;
    s.symetrical = symetrical;
    s.symetricType = side;
    return s;
}

/// A bare generator (no controller) on a fresh object, with Root and Torso to hang things on.
struct Bench {
    // Members initialise in the order they are declared, so the world has to stay above the object
    // created in it, and the object above its generator.
    FighterWorld arena;
    Object* object = arena.world->CreateObject("Rig");
    GeneratorHumanid* generator = object->AddComponent<GeneratorHumanid>();
    Bench() {
        generator->defaultBoneWidth = 0.1f;
        generator->defaultBoneDepth = 0.2f;
        generator->defaultLimbMass = 1;
        generator->boneSpecs = {Spec("Root", "None", 90), Spec("Torso", "Root", 90)};
    }
    // Direct children only, in their stored order, so comparing the list checks the build order
    // too.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (Object* c : object->children()) names.push_back(c->name);
        return names;
    }
};
}  // namespace

TEST(Generator, SymmetryDecidesTheCopiesTheirNamesAndAngles) {
    struct Case {
        bool symetrical;
        Sides side;
        std::vector<std::string> built;
    };
    const Case cases[] = {{false, Sides::Left, {"Arm"}},
                          {true, Sides::Both, {"Right Arm", "Left Arm"}},
                          {true, Sides::Right, {"Right Arm"}},
                          {true, Sides::Left, {"Left Arm"}}};
    for (const Case& c : cases) {
        Bench b;
        b.generator->boneSpecs.push_back(Spec("Arm", "Torso", -60, c.symetrical, c.side));
        ASSERT_TRUE(b.generator->Build(true, false));
        std::vector<std::string> expected = {"Bones", "Root", "Torso"};
        expected.insert(expected.end(), c.built.begin(), c.built.end());
        EXPECT_EQ(b.Children(), expected);
        for (const std::string& name : c.built) {
            // The angle may come back as 300 for -60, hence the wrap. The left copy is the right
            // one mirrored across the vertical: -180 - (-60) = -120.
            float angle = Quor::Utils::WrapInRange(b.object->FindChild(name)->transform().eulerAngles().z, -180, 180);
            EXPECT_NEAR(angle, name == "Left Arm" ? -120 : -60, 1e-3f) << name;
        }
    }
}

TEST(Generator, MirroredLimitsOnlyWithSymetricLimits) {
    for (bool mirror : {false, true}) {
        Bench b;
        BoneSpecs arm = Spec("Arm", "Torso", -90, true);
        arm.useLimits = true;
        arm.limitMin = -30;
        arm.limitMax = 80;
        arm.symeticrLimits = mirror;
        b.generator->boneSpecs.push_back(arm);
        ASSERT_TRUE(b.generator->Build(true, false));
        auto* right = b.object->FindChild("Right Arm")->GetComponent<ConfigurableJoint>();
        auto* left = b.object->FindChild("Left Arm")->GetComponent<ConfigurableJoint>();
        EXPECT_EQ(right->angularXMotion(), JointMotion::Limited);
        EXPECT_EQ(right->lowAngularXLimit(), -30);
        EXPECT_EQ(right->highAngularXLimit(), 80);
        // Mirroring negates both limits and swaps them so that low stays below high: -30..80
        // becomes -80..30.
        EXPECT_EQ(left->lowAngularXLimit(), mirror ? -80 : -30);
        EXPECT_EQ(left->highAngularXLimit(), mirror ? 30 : 80);
    }
}

TEST(Generator, BonesIkAndTheHandPlaceholderFollowTheSpecs) {
    Bench b;
    BoneSpecs forearm = Spec("Forearm", "Torso", -90);
    forearm.giveIk = true;
    BoneSpecs hand = Spec("Hand", "Forearm", -90, true, Sides::Right);
    b.generator->boneSpecs.push_back(forearm);
    b.generator->boneSpecs.push_back(hand);
    ASSERT_TRUE(b.generator->Build(true, false));
    // Bones nest along the parent chain, whereas the limbs are direct children of the object.
    Object* bone = b.object->FindChild("Bones/Root/Torso/Forearm");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(b.object->FindChild("Bones/Root/Torso")->GetComponent<Bone2D>()->childBone(), bone->GetComponent<Bone2D>());
    Object* ik = b.object->FindChild("Bones/Forearm IK");
    ASSERT_NE(ik, nullptr);
    EXPECT_EQ(ik->GetComponent<IKLimb2D>()->target.Get(), bone);
    EXPECT_LT(glm::length(ik->transform().position() - bone->GetComponent<Bone2D>()->EndPosition()), 1e-4f);
    // Torso, Forearm, then a placeholder before the right hand keeps the hand at Right_Hand - 1.
    const auto& entries = b.object->GetComponent<Muscle>()->jointAnimData;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[2].isFunctional);
    EXPECT_EQ(entries[3].limb->name, "Right Hand");
}

TEST(Generator, BuildingTwiceLeavesOneRig) {
    Bench b;
    ASSERT_TRUE(b.generator->Build(true, false));
    ASSERT_TRUE(b.generator->Build(true, false));
    EXPECT_EQ(b.Children(), (std::vector<std::string>{"Bones", "Root", "Torso"}));
    // The single entry is Torso's, since Root gets none; a second Build that appended would leave
    // two.
    EXPECT_EQ(b.object->GetComponent<Muscle>()->jointAnimData.size(), 1u);
    EXPECT_EQ(b.object->FindChild("Bones")->children().size(), 1u);
}

TEST(Generator, AFighterRigWithoutItsArmIsRejected) {
    FighterWorld arena;
    Object* o = arena.world->CreateObject("Fighter");
    // With a controller on the object the arm is required. A Bench has no controller, and there a
    // Forearm without an Arm builds.
    o->AddComponent<HumanidController>();
    auto* generator = o->AddComponent<GeneratorHumanid>();
    generator->defaultBoneWidth = 0.1f;
    generator->defaultBoneDepth = 0.2f;
    generator->defaultLimbMass = 1;
    generator->boneSpecs = {Spec("Root", "None", 90), Spec("Torso", "Root", 90), Spec("Forearm", "Torso", -90)};
    Log::SetCapture(true);
    // EXPECT rather than ASSERT: a failed ASSERT would leave the test early, with capture still on
    // for the tests that follow.
    EXPECT_FALSE(generator->Build(true, false));
    EXPECT_NE(Log::TakeCaptured().find("'Arm'"), std::string::npos);
    Log::SetCapture(false);
}

TEST(Generator, ABoneParentMissingStopsTheBuild) {
    Bench b;
    BoneSpecs shin = Spec("Shin", "Leg", -90);
    // Spec wrote Leg into both parents; with limbParent back on an existing limb, boneParent is
    // the only name left unresolved.
    shin.limbParent = "Torso";
    b.generator->boneSpecs.push_back(shin);
    Log::SetCapture(true);
    EXPECT_FALSE(b.generator->Build(true, false));
    EXPECT_NE(Log::TakeCaptured().find("boneParent 'Leg'"), std::string::npos);
    Log::SetCapture(false);
}
