// Joints on a real Bullet world: the fighter rig holding its pose, the drive's sign
// convention, limits, the slide drive and world pins.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_fixture;

namespace {

// Drives jointed bodies for a fixed number of steps and compares where they end up with angles and
// positions worked out beforehand. The rig tests build the 13-limb fighter above a floor and watch
// its pose and the gaps at its anchors. The hinge and slide suites strip this down to one joint
// without gravity, so the drive's sign and the limits can be read directly. The last tests cover
// fixing a body to the world and switching the rig's root between kinematic and dynamic.
struct RigTest : ::testing::Test {
    Scene scene;
    void SetUp() override {
        // Limbs overlap where they join, since a limb's near end lies on its parent; collisions
        // among them would push against the pose. The floor is on layer 0 and still carries the
        // feet.
        scene.physics.IgnoreLayerCollision(kRigLayer, kRigLayer);
        scene.Floor();
    }
    // Index 2 is the head and index 0 the root in kRigSpec, so reordering that table breaks these
    // helpers.
    float HeadHeight(const Rig& rig) { return rig.limbs[2]->transform().position().y; }
    /// The head's height over the hip: the pose, whatever the feet settle to.
    float HeadOverHip(const Rig& rig) { return HeadHeight(rig) - rig.limbs[0]->transform().position().y; }
};

TEST_F(RigTest, DrivenRigHoldsItsPoseForTenSecondsWithEveryJointOnItsAnchor) {
    Rig rig = BuildRig(scene, {0, kRigHipHeight}, 2000, 40);
    // Taken before the first step, so it is the height as built: about 0.75 over the hip.
    float builtHead = HeadOverHip(rig);
    float worstGap = 0;
    for (int step = 0; step < 500; ++step) {
        scene.Step();
        // Starts at 1 because the root has no joint and its parent index is -1, which AnchorGap
        // would use as an index. The worst gap is kept over the whole run, so a joint that opens
        // briefly and closes again still counts.
        for (int limb = 1; limb < kLimbs; ++limb) worstGap = std::max(worstGap, AnchorGap(rig, limb));
    }
    EXPECT_LT(worstGap, 0.01f);
    // No target rotation was set, so the drive pulls towards the build pose, which is angle 0.
    for (int limb = 1; limb < kLimbs; ++limb)
        EXPECT_NEAR(rig.joints[static_cast<size_t>(limb)]->angleDegrees(), 0, 3) << kRigSpec[static_cast<size_t>(limb)].name;
    EXPECT_NEAR(HeadOverHip(rig), builtHead, 0.03f);
}

TEST_F(RigTest, WithoutSpringsAndDampersTheRigCollapses) {
    Rig rig = BuildRig(scene, {0, kRigHipHeight}, 0, 0);
    float builtHead = HeadHeight(rig);
    scene.Step(150);
    // Uses the height over the floor, not over the hip, so sinking legs count as well as a folding
    // torso.
    EXPECT_LT(HeadHeight(rig), builtHead - 0.3f);
}

TEST_F(RigTest, StaysFiniteAndJoinedAfterAFiftyFoldImpulseToTheHead) {
    Rig rig = BuildRig(scene, {0, kRigHipHeight}, 2000, 40);
    scene.Step(25);
    auto* head = rig.limbs[2]->GetComponent<Rigidbody>();
    constexpr float kHitImpulse = 5;  // N·s, a strong punch
    // With the head's mass of 1 this asks for a velocity change of 250 sideways and 100 upwards.
    head->AddForce({50 * kHitImpulse, 20 * kHitImpulse, 0}, ForceMode::Impulse);
    scene.Step(150);
    for (Object* limb : rig.limbs) {
        Vec3 p = limb->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << limb->name;
    }
    // Looser than the 0.01 of the holding test, and read once after 3 s, so the joints have time
    // to pull together again.
    for (int limb = 1; limb < kLimbs; ++limb) EXPECT_LT(AnchorGap(rig, limb), 0.05f) << kRigSpec[static_cast<size_t>(limb)].name;
}

// One limb of length 1 hinged at its left end to a kinematic parent; no gravity.
struct HingeCase {
    const char* name;
    float parentDegrees;
    float targetDegrees;
    JointMotion motion;
    float low, high;
    float expectedChildRelativeDegrees;  // the limb's rotation relative to its parent, +z
};

class DriveSign : public ::testing::TestWithParam<HingeCase> {};

TEST_P(DriveSign, PositiveTargetTurnsTheBodyClockwiseFromItsConnectedBody) {
    const HingeCase& c = GetParam();
    Scene scene(Weightless());
    Object* parent = scene.Box("Parent", {0, 0}, {0.2f, 0.2f}, 1);
    parent->GetComponent<Rigidbody>()->SetKinematic(true);
    parent->transform().SetRotation(QuatFromZDegrees(c.parentDegrees));
    Vec2 dir = Direction(c.parentDegrees);
    // The centre lies half a length along the parent's direction, which puts the limb's left end,
    // and so the anchor at -0.5, on the parent's origin. With the parent at 90 degrees the centre
    // is (0, 0.5).
    Object* limb = scene.Box("Limb", dir * 0.5f, {1, 0.1f}, 1);
    limb->transform().SetRotation(QuatFromZDegrees(c.parentDegrees));
    auto* joint = limb->AddComponent<ConfigurableJoint>();
    // The joint's x axis is the world's z here, so the angular X drive, limits and target all act
    // in the plane of the test.
    joint->SetAxes({0, 0, 1}, {0, 1, 0});
    joint->SetAnchor({-0.5f, 0, 0});
    joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
    joint->SetAngularXDrive({500, 20});
    joint->SetAngularXMotion(c.motion);
    joint->SetAngularXLimits(c.low, c.high);
    joint->SetTargetRotation(QuatFromEulerDegrees({c.targetDegrees, 0, 0}));
    scene.Step(150);
    float relative = glm::degrees(glm::eulerAngles(limb->transform().rotation()).z) - c.parentDegrees;
    // Brings the difference back into -180 to 180, so a turn across the wrap does not look like
    // almost a full circle. ParentTurned ends at 60 in the world, and 60 - 90 = -30.
    relative = std::remainder(relative, 360.f);
    EXPECT_NEAR(relative, c.expectedChildRelativeDegrees, 1.5f);
    // angleDegrees runs opposite to the +z rotation: at the high limit it reads 20 while the limb
    // has turned by -20.
    EXPECT_NEAR(joint->angleDegrees(), -c.expectedChildRelativeDegrees, 1.5f);
}

// Limits are in the joint's own sign. StopsAtHigh aims for 60 but stops at 20, so the limb turns
// -20; StopsAtLow stops at -25 and the limb turns 25. Low and high are 0 in the rows that are not
// Limited.
INSTANTIATE_TEST_SUITE_P(Table, DriveSign,
                         ::testing::Values(HingeCase{"Plus30", 0, 30, JointMotion::Free, 0, 0, -30},
                                           HingeCase{"Minus45", 0, -45, JointMotion::Free, 0, 0, 45},
                                           HingeCase{"ParentTurned", 90, 30, JointMotion::Free, 0, 0, -30},
                                           HingeCase{"StopsAtHigh", 0, 60, JointMotion::Limited, -10, 20, -20},
                                           HingeCase{"StopsAtLow", 0, -60, JointMotion::Limited, -25, 90, 25},
                                           HingeCase{"Locked", 0, 60, JointMotion::Locked, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plate on a slide along x, anchored to the world; its board may be mirrored by scale.
struct SlideCase {
    const char* name;
    float boardScaleX;
    float targetX;
    float expectedWorldX;
};

class SlideSign : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideSign, PlateSettlesAtMinusTheTargetAlongItsAxis) {
    const SlideCase& c = GetParam();
    Scene scene(Weightless());
    Object* board = scene.world.CreateObject("Board");
    // Scaled before the plate is created under it, so the joint is set up with the mirrored parent
    // already in place.
    board->transform().SetLocalScale({c.boardScaleX, 1, 1});
    Object* plate = scene.Box("Plate", {0, 0}, {0.2f, 1}, 1, 0, board);
    auto* joint = plate->AddComponent<ConfigurableJoint>();
    joint->SetXMotion(JointMotion::Limited);
    joint->SetLinearLimit(2);
    joint->SetAngularXMotion(JointMotion::Locked);
    joint->SetXDrive({400, 40});
    joint->SetTargetPosition({c.targetX, 0, 0});
    scene.Step(150);
    EXPECT_NEAR(plate->transform().position().x, c.expectedWorldX, 0.01f);
}

// A target of 0.5 settles at -0.5, and a mirrored board flips that to 0.5. A target of -3 would
// lead to 3, but the linear limit stops the plate at 2.
INSTANTIATE_TEST_SUITE_P(Table, SlideSign,
                         ::testing::Values(SlideCase{"Plain", 1, 0.5f, -0.5f}, SlideCase{"Mirrored", -1, 0.5f, 0.5f},
                                           SlideCase{"PastTheLimit", 1, -3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedJointTest, PinsABodyToTheWorldAndGoesBeforeTheBody) {
    Scene scene;
    Object* ball = scene.Ball("Ball", {1, 2}, 0.2f);
    // Without a connected body the joint holds the ball to the world; there is no floor, so
    // nothing else could keep it at 2 for a second.
    ball->AddComponent<FixedJoint>();
    scene.Step(50);
    EXPECT_NEAR(ball->transform().position().y, 2, 0.01f);
    EXPECT_TRUE(ball->GetComponent<FixedJoint>()->isBuilt());
    scene.world.DestroyImmediate(ball);
    scene.Step(5);  // nothing left dangling in Bullet (checked under the sanitizers)
}

TEST(FixedJointTest, KinematicRootKeepsItsJointsAndMass) {
    Scene scene;
    scene.physics.IgnoreLayerCollision(kRigLayer, kRigLayer);
    Rig rig = BuildRig(scene, {0, 3}, 2000, 40);
    auto* root = rig.limbs[0]->GetComponent<Rigidbody>();
    root->SetKinematic(true);
    scene.Step(100);
    EXPECT_NEAR(rig.limbs[0]->transform().position().y, 3, 1e-4f);
    for (int limb = 1; limb < kLimbs; ++limb) EXPECT_LT(AnchorGap(rig, limb), 0.01f);
    root->SetKinematic(false);
    // Being kinematic must not lose the authored mass, which has to return with the dynamic body.
    EXPECT_FLOAT_EQ(root->mass(), kRigSpec[0].mass);
    scene.Step(10);
    EXPECT_LT(rig.limbs[0]->transform().position().y, 3 - 0.01f);  // falls again
}

}  // namespace
