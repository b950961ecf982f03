#pragma once
// Scenes shared by the physics tests and bench/bench_physics.cpp: a World with a PhysicsWorld
// stepped one fixed step per frame, simple bodies, and a 13-limb jointed fighter rig.
#include <array>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace physics_fixture {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kRigLayer = 8;

inline PhysicsWorldDef Weightless() {
    PhysicsWorldDef def;
    def.gravity = {0, 0, 0};
    return def;
}

struct Scene {
    World world;
    PhysicsWorld& physics;
    explicit Scene(const PhysicsWorldDef& def = {}) : physics(world.AddSystem<PhysicsWorld>(def)) {
        RegisterPhysicsTypes();
        world.time().fixedDeltaTime = kStep;
    }
    /// One frame of one fixed step each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(kStep);
    }
    /// A box; mass 0 leaves it static (no Rigidbody).
    Object* Box(const char* name, Vec2 position, Vec2 size, float mass = 1, int layer = 0, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->layer = layer;
        o->transform().SetPosition(Vec3(position, 0));
        o->AddComponent<BoxCollider>()->SetSize(Vec3(size, 1));
        if (mass > 0) o->AddComponent<Rigidbody>()->SetMass(mass);
        return o;
    }
    Object* Ball(const char* name, Vec2 position, float radius, float mass = 1, int layer = 0, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->layer = layer;
        o->transform().SetPosition(Vec3(position, 0));
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        if (mass > 0) o->AddComponent<Rigidbody>()->SetMass(mass);
        return o;
    }
    /// A static floor whose top is at y = 0.
    Object* Floor(int layer = 0) { return Box("Floor", {0, -0.5f}, {40, 1}, 0, layer); }
};

// --- The rig ------------------------------------------------------------------------------------
// Limbs in the fighter's limb order. Each limb's local x runs from its near end (the joint) to
// its far end; `along` places the near end on the parent (0 near end, 1 far end).
struct LimbSpec {
    const char* name;
    int parent;
    float along;
    float angleDegrees;
    float length, width, mass;
    bool round;
};

constexpr int kLimbs = 13;
constexpr std::array<LimbSpec, kLimbs> kRigSpec = {{
    {"Root", -1, 0, 0, 0.3f, 0.2f, 2.0f, false},
    {"Torso", 0, 0.5f, 95, 0.6f, 0.25f, 3.0f, false},
    {"Head", 1, 1, 95, 0.3f, 0.3f, 1.0f, true},
    {"Right Arm", 1, 0.85f, 300, 0.35f, 0.1f, 0.7f, false},
    {"Left Arm", 1, 0.85f, 240, 0.35f, 0.1f, 0.7f, false},
    {"Right Forearm", 3, 1, 330, 0.3f, 0.09f, 0.6f, false},
    {"Left Forearm", 4, 1, 210, 0.3f, 0.09f, 0.6f, false},
    {"Right Leg", 0, 0.5f, 265, 0.5f, 0.14f, 1.5f, false},
    {"Left Leg", 0, 0.5f, 275, 0.5f, 0.14f, 1.5f, false},
    {"Right Shin", 7, 1, 280, 0.5f, 0.12f, 1.2f, false},
    {"Left Shin", 8, 1, 260, 0.5f, 0.12f, 1.2f, false},
    {"Left Hand", 6, 1, 210, 0.1f, 0.1f, 0.3f, false},
    {"Right Hand", 5, 1, 330, 0.1f, 0.1f, 0.3f, false},
}};
/// Hip height that puts the feet just on a floor at y = 0.
constexpr float kRigHipHeight = 1.07f;

inline Vec2 Direction(float degrees) {
    float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

/// Near end and centre of every limb for a rig whose root sits at `origin`.
struct LimbPlacement {
    Vec2 nearEnd, centre;
};
inline std::array<LimbPlacement, kLimbs> PlaceLimbs(Vec2 origin) {
    std::array<LimbPlacement, kLimbs> out{};
    for (int i = 0; i < kLimbs; ++i) {
        const LimbSpec& s = kRigSpec[static_cast<size_t>(i)];
        Vec2 dir = Direction(s.angleDegrees);
        Vec2 nearEnd = origin - dir * s.length * 0.5f;
        if (s.parent >= 0) {
            const LimbSpec& p = kRigSpec[static_cast<size_t>(s.parent)];
            nearEnd = out[static_cast<size_t>(s.parent)].nearEnd + Direction(p.angleDegrees) * p.length * s.along;
        }
        out[static_cast<size_t>(i)] = {nearEnd, nearEnd + dir * s.length * 0.5f};
    }
    return out;
}

struct Rig {
    Object* fighter = nullptr;
    std::array<Object*, kLimbs> limbs{};
    std::array<ConfigurableJoint*, kLimbs> joints{};  // none on the root
};

/// The rig under one "Fighter" object, standing at `origin` (the hip), every joint driving
/// towards its build pose. The root keeps upright (rotation frozen) so the pose can be held.
inline Rig BuildRig(Scene& scene, Vec2 origin, float spring, float damper, int layer = kRigLayer) {
    Rig rig;
    rig.fighter = scene.world.CreateObject("Fighter");
    auto placed = PlaceLimbs(origin);
    for (int i = 0; i < kLimbs; ++i) {
        const LimbSpec& s = kRigSpec[static_cast<size_t>(i)];
        Object* limb = scene.world.CreateObject(s.name, rig.fighter);
        limb->layer = layer;
        limb->transform().SetPosition(Vec3(placed[static_cast<size_t>(i)].centre, 0));
        limb->transform().SetRotation(QuatFromZDegrees(s.angleDegrees));
        if (s.round) limb->AddComponent<SphereCollider>()->SetRadius(s.length * 0.5f);
        else limb->AddComponent<BoxCollider>()->SetSize(Vec3(s.length, s.width, 0));
        auto* body = limb->AddComponent<Rigidbody>();
        body->SetMass(s.mass);
        body->SetDrag(0.05f);
        if (i == 0) body->SetConstraints({false, false, true});
        rig.limbs[static_cast<size_t>(i)] = limb;
        if (s.parent < 0) continue;
        auto* joint = limb->AddComponent<ConfigurableJoint>();
        joint->SetAxes({0, 0, 1}, {0, 1, 0});
        joint->SetAnchor({-s.length * 0.5f, 0, 0});
        joint->SetConnectedBody(rig.limbs[static_cast<size_t>(s.parent)]->GetComponent<Rigidbody>());
        joint->SetAngularXDrive({spring, damper});
        joint->SetProjectionMode(JointProjectionMode::PositionAndRotation);
        rig.joints[static_cast<size_t>(i)] = joint;
    }
    return rig;
}

/// World distance between a joint's anchor on its limb and the same anchor on its parent.
inline float AnchorGap(const Rig& rig, int limb) {
    const LimbSpec& s = kRigSpec[static_cast<size_t>(limb)];
    const Transform& t = rig.limbs[static_cast<size_t>(limb)]->transform();
    Vec3 onLimb = t.TransformPoint({-s.length * 0.5f, 0, 0});
    const LimbSpec& p = kRigSpec[static_cast<size_t>(s.parent)];
    // The anchor sat `along` the parent at build time; in the parent's frame that is fixed.
    float x = p.length * (s.along - 0.5f);
    Vec3 onParent = rig.limbs[static_cast<size_t>(s.parent)]->transform().TransformPoint({x, 0, 0});
    return glm::length(onLimb - onParent);
}

}  // namespace physics_fixture
