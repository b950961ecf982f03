// The fighter executable: the game in a window, or headless for tests and automation.
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "Automation.h"
#include "ContentCheck.h"
#include "DataDir.h"
#include "EngineSetup.h"
#include "Options.h"
#include "Window.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/sdk/console/Console.h"
#include "game/core/CoreCommands.h"
#include "game/core/DebugCommands.h"

using namespace engine;

namespace {
constexpr float kHeadlessFrameSeconds = 1.f / 60.f;

int RunHeadless(World& world, const Options& options) {
    if (!options.script.empty()) return RunAutomation(world, options.script);
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) world.Frame(kHeadlessFrameSeconds);
    return 0;
}

int RunWindowed(World& world, const Options& options) {
    DesktopWindow window;
    if (!window.Open(world, WindowDef{})) {
        std::fprintf(stderr, "fighter: cannot open a window (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    window.ShowTestSceneIfEmpty();
    world.SetRendering(true);
    uint64_t last = SDL_GetPerformanceCounter();
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!window.PumpEvents()) break;
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        world.Frame(dt);
        window.Present();
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        if (!error.empty()) std::fprintf(stderr, "fighter: %s\n", error.c_str());
        std::fputs(UsageText(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    const Options& options = *parsed;

    std::string dataDir = ResolveDataDir(options.dataDir);
    if (options.log) {
        Log::SetEnabled(true);
        if (!dataDir.empty()) Log::SetFile((std::filesystem::path(dataDir) / "fighter.log").string());
    }
    std::string contentDir = ResolveContentDir(options.contentDir, argv[0]);
    if (!std::filesystem::is_directory(contentDir)) {
        std::fprintf(stderr, "fighter: no content folder at %s (use --content DIR)\n", contentDir.c_str());
        return 1;
    }
    Assets::SetRoot(contentDir);
    Random::InitState(options.seed);

    if (!LoadProjectTables()) return 1;
    RegisterContentTypes();
    if (options.checkContent) {
        auto faults = CheckContent();
        for (auto& f : faults) std::fprintf(stderr, "content: %s\n", f.c_str());
        std::printf("content check: %zu fault(s) in %s\n", faults.size(), contentDir.c_str());
        return faults.empty() ? 0 : 1;
    }

    try {
        World::ReadSceneFile("scenes/boot.json");
    } catch (const ContentError& e) {
        std::fprintf(stderr, "fighter: cannot start: %s\n", e.what());
        return 1;
    }
    // --script drives the frame loop from the console, which only the headless loop hands over.
    bool headless = options.headless || !options.script.empty();
    World world;
    AddEngineSystems(world, EngineSetup{dataDir, headless});
    if (auto* console = world.GetSystem<Console>()) {
        RegisterCoreCommands(*console);
        RegisterDebugCommands(*console);
    }
    if (!world.LoadScene("boot")) return 1;
    return headless ? RunHeadless(world, options) : RunWindowed(world, options);
}
