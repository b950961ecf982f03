#include "ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using namespace engine;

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
    if (!Assets::Exists("scenes/boot.json")) faults.push_back("scenes/boot.json: missing (the game starts there)");
    return faults;
}
