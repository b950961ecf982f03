#pragma once
// The whole game started as the executable starts it headless: every content type, the project
// tables, every engine system, the boot scene, a save file in a fresh temp folder, fixed 1/60 s
// frames and the game's randomness seeded per run.
#include <cstdlib>
#include <memory>
#include <string>

#include "EngineSetup.h"
#include "engine/assets/Assets.h"
#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "tests/game/core/TempDataFolder.h"

class GameRun {
public:
    static constexpr float kFrame = 1.f / 60.f;

    GameRun() {
        static const bool loaded = [] {
            engine::Assets::SetRoot(std::string(FIGHTER_SOURCE_DIR) + "/content");
            RegisterContentTypes();
            return LoadProjectTables();
        }();
        if (!loaded) std::abort();
    }
    /// A new run of the game on the same save folder, seeded by `seed`, opened at the boot scene.
    bool Start(int seed) {
        world.reset();
        engine::Random::InitState(seed);
        world = std::make_unique<engine::World>();
        AddEngineSystems(*world, EngineSetup{saves.path, true});
        return world->LoadScene("boot");
    }
    void Frames(int n) {
        for (int f = 0; f < n; ++f) world->Frame(kFrame);
    }
    /// Frames until `done` holds; false after `seconds` of game time (slow motion counts slower).
    template <class F>
    bool RunFor(float seconds, F done) {
        for (float t = 0; t < seconds; t += kFrame * engine::Time::timeScale()) {
            if (done()) return true;
            world->Frame(kFrame);
        }
        return done();
    }
    bool RunUntil(GameManager::GameStates state, float seconds) {
        return RunFor(seconds, [&] { return GameManager::i && GameManager::i->currentState == state; });
    }
    GameManager& game() { return *GameManager::i; }
    LoadedLevelManager& registry() { return *LoadedLevelManager::I(); }

    TempDataFolder saves;  // before the World, which writes into it
    std::unique_ptr<engine::World> world;
};
