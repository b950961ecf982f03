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
// The headless frame loop advances by this fixed step however long a frame really takes, so 120
// frames are 2 seconds of game time on a fast or a slow machine.
constexpr float kHeadlessFrameSeconds = 1.f / 60.f;

// One frame; false, having said why on stderr, when the game cannot go on.
bool RunFrame(World& world, float seconds) {
    // The world's own stop reason and the text of an exception meet in this one string. Empty
    // means that the next frame may run.
    std::string stop;
    try {
        world.Frame(seconds);
        stop = world.stopReason();
    } catch (const std::exception& e) {
        stop = e.what();
    }
    if (stop.empty()) return true;
    std::fprintf(stderr, "fighter: stopped: %s\n", stop.c_str());
    return false;
}

int RunHeadless(World& world, const Options& options) {
    // A script takes over the frames entirely, so --frames has no effect with one. Without either,
    // the loop below runs until a frame fails.
    if (!options.script.empty()) return RunAutomation(world, options.script);
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame)
        if (!RunFrame(world, kHeadlessFrameSeconds)) return 1;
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
    // The clock starts after the window and the test scene are ready, so their setup time does not
    // count towards the first frame.
    uint64_t last = SDL_GetPerformanceCounter();
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        // Closing the window is a normal end and leads to exit code 0, unlike a failed frame,
        // which returns 1.
        if (!window.PumpEvents()) break;
        uint64_t now = SDL_GetPerformanceCounter();
        // Elapsed ticks divided by ticks per second: 160000 ticks at 10 MHz give 0.016 seconds.
        // The subtraction is done on the integers, because a large counter value turned into a
        // float first would lose the small difference.
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        if (!RunFrame(world, dt)) return 1;
        window.Present();
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    // No result with an empty error means that help was asked for: usage goes to stdout and the
    // exit code is 0. A bad option puts the message and the usage on stderr and exits with 2,
    // which sets it apart from the 1 used for later failures.
    if (!parsed) {
        if (!error.empty()) std::fprintf(stderr, "fighter: %s\n", error.c_str());
        std::fputs(UsageText(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    const Options& options = *parsed;

    std::string dataDirError;
    std::string dataDir = ResolveDataDir(options.dataDir, dataDirError);
    // A content check can do without a data folder, so it carries on with `dataDir` empty. Logging
    // must then cope without a file, which is why the path is tested again below.
    if (dataDir.empty() && !options.checkContent) {
        std::fprintf(stderr, "fighter: %s (use --data-dir DIR)\n", dataDirError.c_str());
        return 1;
    }
    if (options.log) {
        Log::SetEnabled(true);
        if (!dataDir.empty()) Log::SetFile((std::filesystem::path(dataDir) / "fighter.log").string());
    }
    std::string contentDir = ResolveContentDir(options.contentDir, argv[0]);
    if (!std::filesystem::is_directory(contentDir)) {
        std::fprintf(stderr, "fighter: no content folder at %s (use --content DIR)\n", contentDir.c_str());
        return 1;
    }
    // The root must be set before the tables, the content check and the scenes are read, as they
    // are all named relative to it.
    Assets::SetRoot(contentDir);
    // Seeded before any content or system is set up, so draws made from then on start from --seed,
    // or from 0 when none was given.
    Random::InitState(options.seed);

    if (!LoadProjectTables()) return 1;
    RegisterContentTypes();
    if (options.checkContent) {
        auto faults = CheckContent();
        for (auto& f : faults) std::fprintf(stderr, "content: %s\n", f.c_str());
        std::printf("content check: %zu fault(s) in %s\n", faults.size(), contentDir.c_str());
        // Check mode ends here, before a World is made or a window opened.
        return faults.empty() ? 0 : 1;
    }

    // Broken content stops the start with one line, before it can leave a player stranded.
    // The check's loads are forgotten, so the game loads (and waits for) its content as ever.
    auto broken = CheckContent();
    Assets::Clear();
    if (broken.empty()) {
        try {
            // Done only when the check found nothing. The boot scene is read again after the
            // clear, and a ContentError here joins the same list, so it ends in the same one-line
            // refusal.
            World::ReadSceneFile("scenes/boot.json");
        } catch (const ContentError& e) {
            broken.push_back(e.what());
        }
    }
    if (!broken.empty()) {
        // Only the first fault is printed; the message points to the option that prints the full
        // list.
        std::fprintf(stderr, "fighter: cannot start: %s (fighter --check-content lists every fault)\n",
                     broken.front().c_str());
        return 1;
    }
    // --script drives the frame loop from the console, which only the headless loop hands over.
    bool headless = options.headless || !options.script.empty();
    // Declared here so that it outlives the window and the script session, which both work on it
    // by pointer or reference from inside the run functions.
    World world;
    AddEngineSystems(world, EngineSetup{dataDir, headless});
    // The console is optional at this point, so these commands are registered only if the setup
    // added one. This comes before the boot scene loads, so they are in place from the first
    // frame.
    if (auto* console = world.GetSystem<Console>()) {
        RegisterCoreCommands(*console);
        RegisterDebugCommands(*console);
    }
    if (!world.LoadScene("boot")) return 1;
    return headless ? RunHeadless(world, options) : RunWindowed(world, options);
}
