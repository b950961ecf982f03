/*
 * Checks the ragdoll a fighter template builds and how it holds up once simulated. The first test
 * inspects the structure: limbs, joints, bones, pose-drive entries and limb slots. The others
 * spawn two fighters facing each other, let time pass, then measure world positions and angles.
 * One looks for joints that drift apart or a fighter that falls, the other for idle poses that
 * mirror each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FighterWorld.h"
#include "engine/anim/Bone2D.h"
#include "engine/anim/IKLimb2D.h"
#include "game/core/Utils.h"
#include "game/fighter/Muscle.h"
#include "game/combat/StrikeArea.h"

using namespace engine;
using fighter_world::FighterWorld;
using Rbs = HumanidController::Rbs;

namespace {
// The order matters: the root comes first, and the name at i + 1 must match pose-drive entry i.
// Moving a name breaks those checks.
constexpr const char* kLimbs[] = {"Root",         "Torso",         "Head",      "Right Arm", "Left Arm", "Right Forearm",
                                  "Left Forearm", "Right Leg",     "Left Leg",  "Right Shin", "Left Shin"};

/// Each joint's near end in its parent limb's frame.
std::vector<Vec3> NearEnds(Object& fighter) {
    // The root has no joint and is skipped, so the ten results keep the order of the remaining
    // names. Lists taken at different times can therefore be compared index by index.
    std::vector<Vec3> out;
    for (const char* name : kLimbs)
        if (auto* joint = fighter.FindChild(name)->GetComponent<ConfigurableJoint>())
            out.push_back(joint->connectedBody()->transform().InverseTransformPoint(
                joint->transform().TransformPoint(joint->anchor())));
    return out;
}
}  // namespace

TEST(Rig, TheTemplateBuildsElevenNamedLimbsTenJointsBonesAndDriveEntriesInLimbOrder) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Object& o = fighter->object();
    int joints = 0;
    for (const char* name : kLimbs) {
        Object* limb = o.FindChild(name);
        ASSERT_NE(limb, nullptr) << name;
        EXPECT_EQ(limb->tag, "Limb");
        EXPECT_EQ(limb->layer, Layers::NameToLayer("Physics 1"));
        EXPECT_NE(limb->GetComponent<Rigidbody>(), nullptr) << name;
        // Counts joints across the eleven limbs; the root, as the base of the body, has none,
        // which leaves ten.
        joints += limb->GetComponent<ConfigurableJoint>() ? 1 : 0;
    }
    EXPECT_EQ(joints, 10);
    EXPECT_EQ(o.FindChild("Root")->GetComponent<ConfigurableJoint>(), nullptr);
    // Bones are found by nested paths that follow the body, with the forearm under the arm and the
    // arm under the torso.
    EXPECT_NE(o.FindChild("Bones/Root/Torso/Right Arm/Right Forearm"), nullptr);
    EXPECT_NE(o.FindChild("Bones/Root/Left Leg/Left Shin"), nullptr);
    // Pose-drive entry i drives the limb of Rbs value i + 1.
    const auto& entries = o.GetComponent<Muscle>()->jointAnimData;
    ASSERT_EQ(entries.size(), 10u);
    // For example, entry 0 drives the torso and entry 9 the left shin, each from the bone of the
    // same name.
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i].isFunctional);
        EXPECT_EQ(entries[i].limb->name, kLimbs[i + 1]);
        EXPECT_EQ(entries[i].bone->name, kLimbs[i + 1]);
    }
    EXPECT_EQ(entries[6].symetricJoint.Get(), o.FindChild("Left Leg")->GetComponent<ConfigurableJoint>());
    EXPECT_EQ(entries[6].leadGroup, "Leg");
    // Every limb slot is filled and the root is the child "Root".
    ASSERT_EQ(fighter->rbs.size(), 13u);
    EXPECT_EQ(fighter->root.Get(), o.FindChild("Root")->GetComponent<Rigidbody>());
    // There are thirteen slots but eleven limbs, so a hand slot stays null and code that walks rbs
    // has to allow for that.
    EXPECT_EQ(fighter->rbs[static_cast<size_t>(Rbs::Left_Hand)].Get(), nullptr);
    EXPECT_EQ(fighter->standingDistance, 1.35f);
    EXPECT_EQ(fighter->groundedDistance, 1.8f);
    // The expected distance is 0.6 * 0.4 = 0.24.
    EXPECT_NEAR(fighter->armDistAlongTorso, 0.6f * 0.4f, 1e-5f);
    EXPECT_EQ(o.GetComponentsInChildren<StrikeArea>().size(), 3u);  // both forearms and the head
}

TEST(Rig, TwoFightersStandForTenSecondsAndHoldTogether) {
    FighterWorld arena;
    HumanidController* one = arena.Spawn(1, -1.5f);
    HumanidController* two = arena.Spawn(2, 1.5f);
    // Measured before any time passes, as the reference for the drift check.
    std::vector<Vec3> builtOne = NearEnds(one->object()), builtTwo = NearEnds(two->object());
    arena.Seconds(10);
    for (HumanidController* f : {one, two}) {
        Object& o = f->object();
        Vec3 root = o.FindChild("Root")->transform().position();
        Vec3 head = o.FindChild("Head")->transform().position();
        EXPECT_GT(root.y, 0.8f) << o.tag;
        // A fallen fighter could still have its head above its root, so the gap of 0.7 is what
        // shows it upright.
        EXPECT_GT(head.y, root.y + 0.7f) << o.tag;
        std::vector<Vec3> now = NearEnds(o), built = f == one ? builtOne : builtTwo;
        // A joint that holds keeps its near end fixed in the parent limb's frame however the body
        // moves, so a shift here means the limbs are pulling apart.
        for (size_t i = 0; i < now.size(); ++i) EXPECT_LT(glm::length(now[i] - built[i]), 0.03f) << o.tag << " joint " << i;
    }
    EXPECT_TRUE(one->facingRight);
    EXPECT_FALSE(two->facingRight);
}

TEST(Rig, TheIdleClipPosesBothFightersMirroredByTheirFacing) {
    FighterWorld arena;
    HumanidController* one = arena.Spawn(1, -1.5f);
    HumanidController* two = arena.Spawn(2, 1.5f);
    // Gives the bodies time to settle into the idle pose before angles are read.
    arena.Seconds(2);
    auto worldAngle = [](HumanidController* f, const char* limb) {
        return Quor::Utils::WrapInRange(f->object().FindChild(limb)->transform().eulerAngles().z, -180, 180);
    };
    // The difference is wrapped again because two wrapped angles can lie on either side of the
    // seam: 170 - (-170) = 340 becomes -20.
    auto relative = [&](HumanidController* f, const char* limb, const char* parent) {
        return Quor::Utils::WrapInRange(worldAngle(f, limb) - worldAngle(f, parent), -180, 180);
    };
    // The guard raises the front arm 55 degrees forward of hanging (-180 from the torso).
    EXPECT_NEAR(relative(one, "Right Arm", "Torso"), -180 + 55, 8);
    // Mirrored, the expected angle is 180 - 55 = 125, against -125 for the fighter facing right;
    // both allow 8 degrees either way.
    EXPECT_NEAR(relative(two, "Right Arm", "Torso"), 180 - 55, 8);
    // The front leg swings forward: towards +x facing right, -x facing left.
    EXPECT_GT(one->object().FindChild("Right Leg")->transform().right().x, 0.1f);
    EXPECT_LT(two->object().FindChild("Right Leg")->transform().right().x, -0.1f);
}
