// One physics step of fighter rigs on a floor: the engine's layer (compounds, filters, drives,
// contacts, write-back) against plain Bullet on the same bodies and joints.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/detail/Bullet.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_fixture;

namespace {

constexpr float kSpring = 2000, kDamper = 40;
// Untimed steps for both benchmarks, so timing starts after the rigs' first contact with the floor
// and joint loads.
constexpr int kWarmUpSteps = 50;

// Rigs stand 1.5 apart along x: the sixth, i = 5, starts at 7.5.
Vec2 RigOrigin(int i) { return {static_cast<float>(i) * 1.5f, kRigHipHeight}; }

void EngineRigs(benchmark::State& state) {
    Scene scene;
    scene.Floor();
    int rigs = static_cast<int>(state.range(0));
    for (int i = 0; i < rigs; ++i) {
        // Rigs alternate between two layers that each ignore themselves. Limbs of one rig, and
        // rigs 0, 2 and 4, pass through each other, while neighbours can still collide.
        int layer = kRigLayer + i % 2;
        scene.physics.IgnoreLayerCollision(layer, layer);
        Rig rig = BuildRig(scene, RigOrigin(i), kSpring, kDamper, layer);
        for (Object* limb : rig.limbs) limb->GetComponent<Rigidbody>()->SetSleepThreshold(0);  // measure awake rigs
    }
    for (int i = 0; i < kWarmUpSteps; ++i) scene.physics.PhysicsStep(kStep);
    for (auto _ : state) scene.physics.PhysicsStep(kStep);
}

// The same bodies straight on Bullet: one shape per body, Bullet's own joint springs (with
// its stiffness limit, since its springs are explicit and 2000 N·m/rad on a light limb
// would blow up otherwise).
struct PlainWorld {
    // The world keeps pointers to the four objects above it, so they must be declared first:
    // members are built in this order and destroyed in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet doesn't own what is added to it; these vectors do. They are destroyed before the
    // world, which is why the destructor must detach their contents first.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;

    PlainWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = physics_config::kSolverIterations;
        // Half extents of 0.5 centred at y = -0.5 put the floor's top at y = 0. Mass 0 makes it
        // static.
        Add(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 0.5f)), 0, {0, -0.5f}, 0);
    }
    ~PlainWorld() {
        // Joints go before bodies, because each joint refers to two of them.
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // The returned reference stays valid as the vector grows, since only the owning pointers move.
    btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, float mass, Vec2 at, float degrees, short group = 1,
                     short mask = -1) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(btVector3(0, 0, 1), glm::radians(degrees)), btVector3(at.x, at.y, 0));
        auto body = std::make_unique<btRigidBody>(info);
        if (mass > 0) {
            // Moving bodies never sleep, matching the zero sleep threshold of the engine rigs. The
            // factors below keep them in the x-y plane, turning only about z.
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
        }
        world.addRigidBody(body.get(), group, mask);
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return *bodies.back();
    }
    void AddRig(Vec2 origin, short group) {
        auto placed = PlaceLimbs(origin);
        std::vector<btRigidBody*> limbs;
        for (int i = 0; i < kLimbs; ++i) {
            const LimbSpec& s = kRigSpec[static_cast<size_t>(i)];
            std::unique_ptr<btCollisionShape> shape;
            if (s.round) shape = std::make_unique<btSphereShape>(s.length * 0.5f);
            else shape = std::make_unique<btBoxShape>(btVector3(s.length * 0.5f, s.width * 0.5f, 0.5f));
            // Limbs of one rig pass through each other, as the engine's layer matrix has them.
            btRigidBody& b = Add(std::move(shape), s.mass, placed[static_cast<size_t>(i)].centre, s.angleDegrees, group,
                                 static_cast<short>(~group));
            // The root limb can move but not rotate.
            if (i == 0) b.setAngularFactor(btVector3(0, 0, 0));
            limbs.push_back(&b);
            if (s.parent < 0) continue;
            btMatrix3x3 basis(0, -1, 0, 1, 0, 0, 0, 0, 1);
            btTransform frame(basis, btVector3(placed[static_cast<size_t>(i)].nearEnd.x, placed[static_cast<size_t>(i)].nearEnd.y, 0));
            // A parent must come before its children in kRigSpec, because limbs holds only the
            // bodies built so far.
            btRigidBody& parent = *limbs[static_cast<size_t>(s.parent)];
            // One world frame at the limb's near end is converted into each body's local space, so
            // the placed pose is joint angle 0, which is also the spring's equilibrium.
            auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(
                parent, b, parent.getWorldTransform().inverse() * frame, b.getWorldTransform().inverse() * frame);
            // Equal limits lock the three linear axes and the first two angular ones. On axis 5, a
            // lower limit above the upper one leaves rotation free for the spring.
            for (int axis = 0; axis < 5; ++axis) joint->setLimit(axis, 0, 0);
            joint->setLimit(5, 1, -1);
            joint->enableSpring(5, true);
            joint->setStiffness(5, kSpring, true);
            joint->setDamping(5, kDamper, false);
            joint->setEquilibriumPoint(5, 0);
            // True turns off collision between the two jointed bodies.
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
        }
    }
};

void PlainBulletRigs(benchmark::State& state) {
    PlainWorld plain;
    int rigs = static_cast<int>(state.range(0));
    // Groups alternate between 2 and 4, mirroring the engine's two layers. The floor's default
    // group 1 is in both masks, so every rig lands on it.
    for (int i = 0; i < rigs; ++i) plain.AddRig(RigOrigin(i), static_cast<short>(2 << (i % 2)));
    // With zero substeps Bullet advances by exactly the time passed in, so each call is one step,
    // as on the engine side.
    for (int i = 0; i < kWarmUpSteps; ++i) plain.world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) plain.world.stepSimulation(kStep, 0, kStep);
}

}  // namespace

// The argument is the rig count; both benchmarks use 2 and 6 so their rows can be compared.
BENCHMARK(EngineRigs)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainBulletRigs)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);
