#include "Automation.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/render/RenderSystem.h"
#include "engine/sdk/console/Console.h"
#include "engine/sdk/console/ScriptSession.h"

using namespace engine;

namespace {
// `screenshot` draws offscreen through the renderer (made here when the app has none, headless);
// `click` needs the UI toolkit, which this build does not have yet, and says so rather than
// answering as an unknown command, so a script learns why.
void RegisterEngineCommands(World& world, Console& console) {
    console.Register({
        MakeCommand("screenshot", {"file"}, "draws the current frame and writes it as a PNG file",
                    [&world](const std::string& file) -> CommandResult {
                        if (file.empty()) return CommandResult::Fail("screenshot: give a file name");
                        RenderSystem* render = world.GetSystem<RenderSystem>();
                        if (!render) render = &world.AddSystem<RenderSystem>(world);
                        if (!render->SaveScreenshot(file))
                            return CommandResult::Fail("screenshot: cannot write '" + file + "' (see the log)");
                        Vec2 size = render->screenSize();
                        return CommandResult::Ok(
                            {{"file", file}, {"width", static_cast<int>(size.x)}, {"height", static_cast<int>(size.y)}});
                    }),
        MakeCommand("click", {"path"}, "presses and releases a pointer on the UI object at this child path",
                    [](const std::string&) { return CommandResult::Fail("click: this build has no UI toolkit yet"); }),
    });
}
}  // namespace

int RunAutomation(World& world, const std::string& script) {
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "fighter: cannot read the script %s\n", script.c_str());
            return 1;
        }
    }
    Console* console = world.GetSystem<Console>();
    if (!console) console = &world.AddSystem<Console>();
    RegisterEngineCommands(world, *console);
    ScriptSession session(world, *console);
    session.Run(script == "-" ? std::cin : file, std::cout);
    return 0;
}
