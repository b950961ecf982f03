#pragma once
// One headless game run for the core's tests: the real content, a save file in a fresh temp
// folder (kept across runs of the same fixture, so a second World reads what the first wrote),
// a silent audio system and fixed 1/60 s frames.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/graph/GraphSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/store/SaveStore.h"
#include "tests/game/core/TempDataFolder.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/core/TimeManager.h"

class GameWorld {
public:
    static constexpr float kFrame = 1.f / 60.f;

    GameWorld() {
        static const bool registered = [] {
            engine::Assets::SetRoot(std::string(FIGHTER_SOURCE_DIR) + "/content");
            engine::Layers::Load(engine::Assets::LoadJson("project/layers.json"), "project/layers.json");
            engine::RegisterGraphTypes();
            RegisterCoreTypes();
            return true;
        }();
        (void)registered;
    }
    /// A new run on the same data folder, opened at `scene`.
    void Start(const std::string& scene) {
        world.reset();
        engine::Random::InitState(1);
        world = std::make_unique<engine::World>();
        world->AddSystem<engine::SaveStore>(saves.path);
        world->AddSystem<engine::AudioSystem>().LoadContent();
        world->LoadScene(scene);
    }
    void Frames(int n, float dt = kFrame) {
        for (int f = 0; f < n; ++f) world->Frame(dt);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// Frames until the hub is in `state`; false after `maxFrames`.
    bool RunUntil(GameManager::GameStates state, int maxFrames = 600) {
        for (int f = 0; f < maxFrames; ++f) {
            if (GameManager::i && GameManager::i->currentState == state) return true;
            world->Frame(kFrame);
        }
        return false;
    }
    GameManager& game() { return *GameManager::i; }
    LoadedLevelManager& registry() { return *LoadedLevelManager::I(); }
    TimeManager& time() { return *TimeManager::i; }
    engine::SaveStore& store() { return *world->GetSystem<engine::SaveStore>(); }

    TempDataFolder saves;  // before the World, which writes into it
    std::unique_ptr<engine::World> world;
};
