/*
 * Checks how Muscle turns an animated bone's bend into the target rotation of a physics joint. The
 * fixture switches the Animator off, so a test's own bone angles stay in place, and bends a bone
 * by a known amount. A call to FixedUpdate then writes the joint targets, which are read back in
 * degrees and compared. The cases cover mirroring by facing, the swap between a symmetric pair's
 * joints, skipped placeholders and aim assist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FighterWorld.h"
#include "engine/anim/Animator.h"
#include "game/core/Utils.h"
#include "game/fighter/Muscle.h"

using namespace engine;
using fighter_world::FighterWorld;

namespace {
// Positions in jointAnimData: 0 is the torso, which has no symmetric partner, and 6 is the right
// leg, which is paired with the left.
constexpr size_t kTorsoEntry = 0, kRightLegEntry = 6;
constexpr float kBend = 20;

// Recovers the angle of a rotation about x, whose quaternion holds sin(angle/2) in x and
// cos(angle/2) in w. For -20 degrees x is about -0.174 and w about 0.985, and twice their atan2
// gives -20 again.
float TargetDegrees(const ConfigurableJoint& joint) {
    Quat q = joint.targetRotation();
    return glm::degrees(2.f * std::atan2(q.x, q.w));
}

class PoseDrive : public ::testing::Test {
protected:
    PoseDrive() {
        fighter->GetComponent<Animator>()->SetEnabled(false);  // the tests pose the bones themselves
        arena.Frames(1);
    }
    /// Turns the entry's bone kBend degrees past its rest angle.
    void Bend(const JointAnimData& entry) {
        entry.bone->transform().SetLocalEulerAngles({0, 0, entry.initialEulerAngle + kBend});
    }
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Muscle& muscle = *fighter->GetComponent<Muscle>();
};
}  // namespace

TEST_F(PoseDrive, SignAndJointByFacingIgnoreFacingAndLead) {
    struct Case {
        bool facingRight, ignoreFacingAnim, symmetric, rightLeads;
        float sign;
        bool ownJoint;
    };
    const Case cases[] = {
        {true, false, false, true, -1, true},  {false, false, false, true, +1, true},
        {true, true, false, true, -1, true},   {false, true, false, true, -1, true},
        {true, false, true, true, -1, true},   {false, false, true, true, +1, true},
        {true, false, true, false, -1, false}, {false, false, true, false, +1, false},
        {false, true, true, true, +1, true},  // a symmetric pair always mirrors with the facing
    };
    // The entries are reused from case to case, so each pass sets every input again and no case
    // depends on the one before.
    for (const Case& c : cases) {
        JointAnimData& entry = muscle.jointAnimData[c.symmetric ? kRightLegEntry : kTorsoEntry];
        entry.ignoreFacingAnim = c.ignoreFacingAnim;
        fighter->facingRight = c.facingRight;
        muscle.leadWithRight["Leg"] = c.rightLeads;
        Bend(entry);
        EXPECT_NEAR(muscle.PlainTarget(entry), c.sign * kBend, 1e-3f);
        ConfigurableJoint* expected = c.ownJoint ? entry.limbJoint.Get() : entry.symetricJoint.Get();
        EXPECT_EQ(muscle.DrivenJoint(entry), expected);
        muscle.FixedUpdate();
        // Facing right, a bone 20 degrees past rest gives a target of -20; facing left without
        // ignoreFacingAnim gives +20.
        EXPECT_NEAR(TargetDegrees(*expected), c.sign * kBend, 1e-3f);
    }
}

TEST_F(PoseDrive, APlaceholderIsSkippedAndKeepsTheOthersInPlace) {
    // The insertion moves the torso entry from 0 to 1, and its joint must still receive the
    // torso's own bend.
    muscle.jointAnimData.insert(muscle.jointAnimData.begin(), JointAnimData(false));
    Bend(muscle.jointAnimData[1]);
    muscle.FixedUpdate();
    EXPECT_NEAR(TargetDegrees(*muscle.jointAnimData[1].limbJoint), -kBend, 1e-3f);
}

TEST_F(PoseDrive, AimAssistBendsTowardsTheTargetOnlyFromInFrontOfTheShoulder) {
    JointAnimData& forearm = muscle.jointAnimData[4];  // Right Forearm
    Object* target = arena.world->CreateObject("Target");
    Object* area = arena.world->CreateObject("Area");
    forearm.targetTransform = target;
    forearm.currentAngleToTransform = area;
    Bend(forearm);
    float amount = fighter->GetActiveStrikeData()->aimAssistAmount;
    // The last check measures a shift of this size, so the amount has to be above zero to show
    // anything.
    ASSERT_GT(amount, 0);
    Vec3 shoulder = fighter->GetArmRootPosition();
    target->transform().SetPosition(shoulder + Vec3(-5, -5, 0));  // far behind and below: clamped
    area->transform().SetPosition(shoulder + Vec3(0.1f, 0, 0));   // less than 0.25 in front: no assist
    muscle.FixedUpdate();
    EXPECT_NEAR(TargetDegrees(*forearm.limbJoint), -kBend, 1e-3f);
    area->transform().SetPosition(shoulder + Vec3(0.5f, 0, 0));
    muscle.FixedUpdate();
    float assisted = TargetDegrees(*forearm.limbJoint);
    // v = -20 moved by at most `amount` towards the target, then negated.
    EXPECT_NEAR(std::abs(assisted - kBend), amount, 1e-2f);
}
