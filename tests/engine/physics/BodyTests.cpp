// Rigid bodies: force timing and modes, drag, kinematic moves, compounds, bounds, mirroring
// and determinism.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_fixture;

namespace {

// Four frames of 0.005 s make up one 0.02 s step, and the two forces are added in different frames
// before it. They must add up to 20 on a mass of 2, giving 20 / 2 * 0.02 = 0.2.
TEST(ForceTiming, ForcesOfTwoFramesWithoutAStepActOnceEachInTheNextStep) {
    Scene scene(Weightless());
    auto* body = scene.Ball("Ball", {0, 0}, 0.5f, 2)->GetComponent<Rigidbody>();
    scene.world.Frame(0.005f);  // joins the physics world without a step
    body->AddForce({10, 0, 0});
    scene.world.Frame(0.005f);
    body->AddForce({10, 0, 0});
    scene.world.Frame(0.005f);
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    scene.world.Frame(0.005f);  // the 0.02 s step
    const float expected = 20.f / 2 * kStep;
    EXPECT_NEAR(body->velocity().x, expected, 1e-6f);
    // The velocity must stay the same over three more steps, which shows that the forces were
    // dropped after acting once.
    scene.Step(3);
    EXPECT_NEAR(body->velocity().x, expected, 1e-6f);
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    bool atOnce;        // the velocity changes before any step
    float expectedDv;   // for 4 units on a 2 kg body
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    const ModeCase& c = GetParam();
    Scene scene(Weightless());
    auto* body = scene.Ball("Ball", {0, 0}, 0.5f, 2)->GetComponent<Rigidbody>();
    body->SetAngularDrag(0);
    // Brings the body into the physics world first, so the velocity read right after AddForce
    // reflects the mode alone.
    scene.Step();
    body->AddForce({4, 0, 0}, c.mode);
    EXPECT_NEAR(body->velocity().x, c.atOnce ? c.expectedDv : 0, 1e-6f);
    scene.Step();
    EXPECT_NEAR(body->velocity().x, c.expectedDv, 1e-6f);
}

// With a 0.02 s step the expected changes are 0.04 for Force, 0.08 for Acceleration, 2 for Impulse
// and 4 for VelocityChange. Mass divides only the first and third. The names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, false, 4.f / 2 * kStep},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, false, 4.f * kStep},
                                           ModeCase{"Impulse", ForceMode::Impulse, true, 4.f / 2},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, true, 4.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, DividesVelocityByOnePlusDragTimesStep) {
    Scene scene(Weightless());
    auto* body = scene.Ball("Ball", {0, 0}, 0.5f)->GetComponent<Rigidbody>();
    body->SetDrag(3);
    scene.Step();
    body->SetVelocity({5, 0, 0});
    scene.Step();
    // 5 / 1.06 is about 4.717. Multiplying by 1 - 0.06 would give 4.7, which the tolerance is
    // tight enough to reject.
    EXPECT_NEAR(body->velocity().x, 5 / (1 + 3 * kStep), 1e-5f);
}

TEST(Kinematic, MovePositionReachesItsTargetInOneStepAndPushesWhatItMeets) {
    Scene scene(Weightless());
    auto* pusher = scene.Box("Pusher", {0, 0}, {1, 1})->GetComponent<Rigidbody>();
    pusher->SetKinematic(true);
    auto* ball = scene.Ball("Ball", {1.2f, 0}, 0.25f)->GetComponent<Rigidbody>();
    scene.Step();
    for (int i = 1; i <= 10; ++i) {
        // Each target lies 0.05 beyond the last, so the pusher travels at 2.5 units per second,
        // and the ball must pick up some of that speed.
        pusher->MovePosition({0.05f * static_cast<float>(i), 0, 0});
        scene.Step();
        EXPECT_NEAR(pusher->transform().position().x, 0.05f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_GT(ball->velocity().x, 0.1f);
    Vec3 before = pusher->velocity();
    pusher->AddForce({100, 0, 0}, ForceMode::Impulse);  // ignored while kinematic
    // An exact comparison is right here, since an ignored impulse must not touch the velocity at
    // all.
    EXPECT_EQ(pusher->velocity(), before);
}

TEST(Compound, ChildColliderJoinsTheBodyAboveButKeepsItsOwnObject) {
    Scene scene;
    scene.Floor();
    Object* forearm = scene.Box("Forearm", {0, 2}, {1, 0.2f});
    Object* shield = scene.world.CreateObject("Shield", forearm);
    shield->tag = "Shield";
    shield->layer = 5;
    shield->transform().SetLocalPosition({0, -0.6f, 0});
    auto* box = shield->AddComponent<BoxCollider>();
    box->SetSize({0.8f, 0.3f, 0});
    scene.Step();
    EXPECT_EQ(box->attachedRigidbody(), forearm->GetComponent<Rigidbody>());
    // 100 steps are 2 s, enough for the shield to fall from 1.4 and settle. Its box is 0.3 high,
    // so it rests with its centre at 0.15.
    scene.Step(100);
    // The shield hangs below and lands first: the body rests on it.
    EXPECT_NEAR(shield->transform().position().y, 0.15f, 0.03f);
    Collider* found[4];
    // The mask admits only layer 5, so the floor and the forearm can't be found unless the
    // shield's collider has lost its own layer.
    int n = scene.physics.OverlapSphere(shield->transform().position(), 0.1f, found, 1u << 5);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&found[0]->object(), shield);
}

TEST(Bounds, ValidAtOnceAfterCreationAndMoveAndMirroredByNegativeScale) {
    Scene scene;
    Object* parent = scene.world.CreateObject("Parent");
    Object* piece = scene.world.CreateObject("Piece", parent);
    auto* mesh = piece->AddComponent<MeshCollider>();
    // The points span x from 0 to 2. The local offset of 1 moves them to 1 to 3, and the parent's
    // scale of -1 turns that into -3 to -1.
    mesh->SetPoints({{0, 0}, {2, 0}, {0, 1}});
    piece->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(mesh->bounds().min().x, 1, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().x, 3, 1e-5f);
    parent->transform().SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(mesh->bounds().min().x, -3, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().x, -1, 1e-5f);
    // Queries see the mirrored shape without a step: the polygon now reaches x = -2.9.
    EXPECT_TRUE(scene.physics.CheckBox({-2.9f, 0.02f, 0}, {0.01f, 0.01f, 0.01f}, Quat(1, 0, 0, 0)));
    // The old place must be empty. Before mirroring, this probe would hit, since the triangle is
    // 0.05 high at x = 2.9 and the probe sits at 0.02.
    EXPECT_FALSE(scene.physics.CheckBox({2.9f, 0.02f, 0}, {0.01f, 0.01f, 0.01f}, Quat(1, 0, 0, 0)));
}

// Folds the x and y of each limb after each step into one number. The order of limbs and steps
// matters, so a difference at any moment should change the result, even if the final positions
// agree.
uint64_t RunAndHash() {
    Scene scene;
    scene.physics.IgnoreLayerCollision(kRigLayer, kRigLayer);
    scene.Floor();
    Rig a = BuildRig(scene, {-0.6f, kRigHipHeight}, 2000, 40);
    Rig b = BuildRig(scene, {0.6f, kRigHipHeight}, 2000, 40, kRigLayer + 1);
    uint64_t hash = 1469598103934665603ull;
    for (int step = 0; step < 200; ++step) {
        // The impulse disturbs one rig partway through, so the runs are compared in more than
        // undisturbed motion.
        if (step == 20) a.limbs[2]->GetComponent<Rigidbody>()->AddForce({30, 5, 0}, ForceMode::Impulse);
        scene.Step();
        for (const Rig* rig : {&a, &b})
            for (Object* limb : rig->limbs) {
                Vec3 p = limb->transform().position();
                uint32_t bits[2];
                // Hashing the raw bits makes the comparison exact, so even a difference in the
                // last digit of a float counts.
                std::memcpy(&bits[0], &p.x, 4);
                std::memcpy(&bits[1], &p.y, 4);
                for (uint32_t v : bits) hash = (hash ^ v) * 1099511628211ull;
            }
    }
    return hash;
}

// Each call builds its own Scene, so state left over from the first run would show up as a
// different hash in the second.
TEST(Determinism, TwoIdenticalRunsGiveBitIdenticalPositions) { EXPECT_EQ(RunAndHash(), RunAndHash()); }

}  // namespace
