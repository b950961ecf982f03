#pragma once
// A headless arena for the fighter's tests and benchmark: the real content (layers, collision
// matrix, combat tuning, the fighter template), a World with physics, tweens and animation,
// a floor on the ground layer and a camera, stepped in fixed 1/60 s frames. Fighters are
// spawned as the level builder spawns them: instantiated, turned round for the other side (face
// items, eyes and joint limits mirrored), rig built, controller initialised, animator restarted.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/combat/CombatManager.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/fighter/AttachmentInterfaces.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/levels/CameraManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/fighter/HumanidController.h"

namespace fighter_world {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr const char* kTemplate = "templates/fighters/humanid.json";
/// The generator's origin is the hips' underside; the legs reach 1 m below it.
inline constexpr float kHipHeight = 1.02f;

inline std::string ContentRoot() { return std::string(FIGHTER_SOURCE_DIR) + "/content"; }

inline engine::PhysicsWorldDef ProjectPhysics() {
    return engine::ReadRecord<engine::PhysicsWorldDef>(engine::Assets::LoadJson("project/physics.json"), "project/physics.json");
}

class FighterWorld {
public:
    FighterWorld() {
        static const bool ready = [] {
            engine::Assets::SetRoot(ContentRoot());
            engine::Layers::Load(engine::Assets::LoadJson("project/layers.json"), "project/layers.json");
            RegisterCoreTypes();
            return true;
        }();
        (void)ready;
        engine::Random::InitState(1);
        world = std::make_unique<engine::World>();
        physics = &world->AddSystem<engine::PhysicsWorld>(ProjectPhysics());
        world->AddSystem<engine::TweenSystem>();
        engine::AnimSystem::Of(*world);
        world->time().fixedDeltaTime = kFrame;
        engine::Object* combat = world->BuildFromJson(engine::Assets::LoadJson("data/combat/CombatManager.json"),
                                                      "data/combat/CombatManager.json");
        combatManager = combat->GetComponent<CombatManager>();
        engine::Object* floor = world->CreateObject("Floor");
        floor->layer = engine::Layers::NameToLayer("Ground");
        floor->tag = "Wall";
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 1});
        engine::Object* camera = world->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 2, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize = 4.5f;
        camera->AddComponent<CameraManager>();  // the out-of-bounds box loose bodies freeze at
    }
    ~FighterWorld() { world.reset(); }

    /// A fighter of `team` with its hips at (x, kHipHeight), facing right for team 1 and left
    /// for team 2 (the template faces right, so team 2's is turned round before its build);
    /// `extraBones` are built after the template's own.
    HumanidController* Spawn(int team, float x, const std::vector<BoneSpecs>& extraBones = {}) {
        const engine::Template* tmpl = engine::Assets::Load<engine::Template>(kTemplate).get();
        engine::Object* o = world->Instantiate(*tmpl, nullptr, {x, kHipHeight, 0}, engine::Quat(1, 0, 0, 0));
        auto* generator = o->GetComponent<GeneratorHumanid>();
        auto* fighter = o->GetComponent<HumanidController>();
        if (team != 1) {
            generator->startFacingSide = HumanidController::FacingSide::Left;
            o->tag = "Player2";
            o->layer = engine::Layers::NameToLayer("Physics 2");
        }
        generator->boneSpecs.insert(generator->boneSpecs.end(), extraBones.begin(), extraBones.end());
        if (editSpecs) editSpecs(generator->boneSpecs);
        generator->Build(true, false);
        // As the level builder turns a fighter round: its face items and eyes mirror too.
        if (team != 1) {
            for (IBoneAttachment* attachment : o->GetComponentsInChildren<IBoneAttachment>(true))
                attachment->SetupFacing(HumanidController::FacingSide::Left);
            LevelBuilder::MirrorJointLimits(*o);
        }
        fighter->team = team;
        fighter->spawnPosition = {x, kHipHeight};
        fighter->InitController();
        auto* animator = o->GetComponent<engine::Animator>();
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        return fighter;
    }

    /// Builds a kit template on the fighter's limb, as the rig builder does, on the fighter's
    /// layer, and starts it as the fighter's initialisation would.
    engine::Object& Wear(HumanidController* f, HumanidController::Rbs limb, const char* file) {
        const engine::Template* tmpl = engine::Assets::Load<engine::Template>(file).get();
        engine::Object& on = f->GetLimbTransformFromRbsEnum(limb)->object();
        engine::Object* piece = world->Instantiate(*tmpl, &on);
        piece->transform().SetPosition(on.transform().position());
        piece->layer = f->object().layer;
        for (IActiveAttachment* kit : piece->GetComponentsInChildren<IActiveAttachment>()) kit->init(f->startFacing);
        return *piece;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    /// Runs on each new fighter's specs just before its build, when set.
    std::function<void(std::vector<BoneSpecs>&)> editSpecs;
    std::unique_ptr<engine::World> world;
    engine::PhysicsWorld* physics = nullptr;
    CombatManager* combatManager = nullptr;
};

}  // namespace fighter_world
