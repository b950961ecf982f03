#pragma once
// The fighter test arena with what a hit needs besides: the game scene's hit manager and time
// manager (read from the real scene file), the loaded-level registry holding the teams, a
// silent audio system whose calls are kept, and a camera manager with its rig. Strikes are
// landed by placing the striker's area on a collider of the victim and switching it on.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraRig.h"
#include "game/combat/HitController.h"
#include "game/combat/HitsManager.h"
#include "game/combat/StrikeArea.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/fighter/BoneRecord.h"
#include "game/levels/CameraManager.h"
#include "tests/game/fighter/FighterWorld.h"

class CombatWorld : public fighter_world::FighterWorld {
public:
    using Rbs = HumanidController::Rbs;

    CombatWorld() {
        audio = &world->AddSystem<engine::AudioSystem>();
        audio->LoadContent();
        const engine::Json scene = engine::Assets::LoadJson("scenes/Game.json");
        for (const char* name : {"HitsManager", "TimeManager"})
            for (const engine::Json& o : scene["objects"])
                if (o.value("name", "") == name) world->BuildFromJson(o, "scenes/Game.json");
        registry = world->CreateObject("LevelsManager")->AddComponent<LoadedLevelManager>();
        engine::Object* camera = world->Find("Main Camera");
        camera->AddComponent<engine::CameraRig>();
        cameraManager = camera->GetComponent<CameraManager>();
    }

    /// A fighter of each team, registered, hips `gap` metres apart, team 1 on the left.
    void SpawnPair(float gap = 1.2f, bool withHands = false) {
        one = Spawn(1, -gap / 2, withHands);
        two = Spawn(2, gap / 2, withHands);
        Register(one);
        Register(two);
        Frames(1);  // the fighters start: strike masks, limbs
    }
    HumanidController* Spawn(int team, float x, bool withHands = false) {
        if (!withHands) return FighterWorld::Spawn(team, x);
        // The template's rig has no hands; this one adds a pair below the forearms.
        engine::Json hand = {{"name", "Hand"},          {"length", 0.12},         {"boneParent", "Forearm"},
                             {"limbParent", "Forearm"}, {"initialRotation", -90}, {"percentAlongPosition", 1},
                             {"physShape", "circle"},   {"symetrical", true}};
        extraBones.push_back(engine::ReadRecord<BoneSpecs>(hand, "hand bone"));
        HumanidController* f = FighterWorld::Spawn(team, x, extraBones);
        extraBones.clear();
        return f;
    }
    void Register(HumanidController* f) {
        auto& controllers = f->team == 1 ? registry->teamOneControllers : registry->teamTwoControllers;
        auto& knockables = f->team == 1 ? registry->teamOneKnockables : registry->teamTwoKnockables;
        controllers.emplace_back(f);
        knockables.emplace_back(f);
        registry->SetControllersHaveEnemies();
        f->ResetForSetupRound();
    }

    static engine::Object& Limb(HumanidController* f, Rbs limb) {
        return f->GetLimbTransformFromRbsEnum(limb)->object();
    }
    static StrikeArea* AreaOn(HumanidController* f, Rbs limb) { return Limb(f, limb).GetComponentInChildren<StrikeArea>(); }

    /// Puts the striker's area on `limb` at the centre of `target` and switches it on with the
    /// striker's strike `strikeIndex`.
    StrikeArea* Aim(HumanidController* striker, Rbs limb, int strikeIndex, const engine::Object& target) {
        striker->strikeIndex = strikeIndex;
        StrikeArea* area = AreaOn(striker, limb);
        area->transform().SetPosition(target.transform().position());
        area->StartStrike();
        return area;
    }

    /// Every Play call recorded for this sound group.
    std::vector<float> Plays(const std::string& group) const {
        std::vector<float> gains;
        auto* backend = dynamic_cast<engine::NullAudioBackend*>(&audio->backend());
        for (const engine::AudioCall& call : backend->calls())
            if (call.kind == engine::AudioCall::Kind::Play && call.name == group) gains.push_back(call.volume);
        return gains;
    }
    std::vector<Rbs> LimpLimbs(const HumanidController* f) const {
        std::vector<Rbs> limp;
        for (size_t n = 0; n < f->limpLimbs.size(); ++n)
            if (f->limpLimbs[n]) limp.push_back(static_cast<Rbs>(n));
        return limp;
    }

    engine::AudioSystem* audio = nullptr;
    LoadedLevelManager* registry = nullptr;
    CameraManager* cameraManager = nullptr;
    HumanidController* one = nullptr;
    HumanidController* two = nullptr;
    std::vector<BoneSpecs> extraBones;
};
