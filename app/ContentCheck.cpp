#include "ContentCheck.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/graph/BehaviourTree.h"
#include "engine/graph/FlowGraph.h"
#include "engine/locale/Locale.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/levels/LevelContentCheck.h"

using namespace engine;

namespace {
// Controllers and clips share content/anim/; a controller is the one with states.
void CheckAnimation(const std::string& file) {
    if (Assets::LoadJson(file).contains("states")) Assets::Load<AnimatorController>(file);
    else Assets::Load<AnimationClip>(file);
}
}  // namespace

std::vector<std::string> CheckContent() {
    std::vector<std::string> faults;
    auto guard = [&](auto&& check) {
        try {
            check();
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    };
    for (const std::string& file : Assets::List("", ".json")) guard([&] { Assets::LoadJson(file); });
    for (const std::string& file : Assets::List("templates", ".json")) guard([&] { Assets::Load<Template>(file); });
    for (const std::string& file : Assets::List("scenes", ".json")) guard([&] { World::ReadSceneFile(file); });
    for (const std::string& file : Assets::List("anim", ".json")) guard([&] { CheckAnimation(file); });
    for (const std::string& file : Assets::List("ai", ".json")) guard([&] { Assets::Load<BehaviourTree>(file); });
    for (const std::string& file : Assets::List("flow", ".json")) guard([&] { Assets::Load<FlowGraph>(file); });
    SoundLibrary sounds;
    sounds.Load(faults);
    guard([] { Locale().Load(); });
    if (!Assets::Exists("scenes/boot.json")) faults.push_back("scenes/boot.json: missing (the game starts there)");
    for (std::string& fault : CheckLevelContent()) faults.push_back(std::move(fault));
    return faults;
}
