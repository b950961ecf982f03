/*
 * Sets up one World per test and gives shortcuts for stepping it and looking up screens. The
 * constructor prepares process-wide state once, seeds the random generator, adds the systems,
 * builds the registry object and then the screen tree, and runs one frame before the test gets
 * control. Child and Shown resolve paths through the UiManager on that tree, while Frames and
 * Seconds move time on by hand.
 */
#pragma once
// A bare World for the screen manager's tests: the real screens of content/ui built under a
// fresh "UiManager" root, the tween system, the loaded-level registry on "LevelsManager", and
// (when asked) the UI toolkit's pointer system. Frames are fixed at 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graph/GraphSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/ui/UiManager.h"

class UiWorld {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit UiWorld(bool pointers = false) {
        // The static runs this block once per process, however many worlds are built. SetRoot
        // comes first because the layers path is given relative to the content folder.
        static const bool registered = [] {
            engine::Assets::SetRoot(std::string(FIGHTER_SOURCE_DIR) + "/content");
            engine::Layers::Load(engine::Assets::LoadJson("project/layers.json"), "project/layers.json");
            engine::RegisterGraphTypes();
            RegisterCoreTypes();
            return true;
        }();
        (void)registered;
        engine::Random::InitState(1);
        world = std::make_unique<engine::World>();
        world->AddSystem<engine::TweenSystem>();
        if (pointers) world->AddSystem<engine::UiSystem>(*world);
        registry = world->CreateObject("LevelsManager")->AddComponent<LoadedLevelManager>();
        root = world->Instantiate(*engine::Assets::Load<engine::Template>("ui/UiManager.json"));
        ui = root->GetComponent<UiManager>();
        Frames(1);
    }

    void Frames(int n) {
        for (int f = 0; f < n; ++f) world->Frame(kFrame);
    }
    // Half a frame is added before the cast so the count rounds to the nearest: 0.3 s gives 18
    // frames, even if the division lands just under 18.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    engine::Object* Child(const std::string& path) const { return ui->Child(path); }
    bool Shown(const std::string& path) const {
        engine::Object* o = Child(path);
        return o && o->activeInHierarchy();
    }

    std::unique_ptr<engine::World> world;
    LoadedLevelManager* registry = nullptr;
    engine::Object* root = nullptr;
    UiManager* ui = nullptr;
};
