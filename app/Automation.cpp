#include "Automation.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/sdk/console/Console.h"
#include "engine/sdk/console/ScriptSession.h"

using namespace engine;

namespace {
// These two need the renderer and the UI toolkit, which this build does not have yet; they
// answer so, rather than as unknown commands, so a script learns why.
void RegisterEngineCommands(Console& console) {
    console.Register({
        MakeCommand("screenshot", {"file"}, "writes the current frame as a PNG file", [](const std::string&) {
            return CommandResult::Fail("screenshot: this build has no offscreen renderer yet");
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
    RegisterEngineCommands(*console);
    ScriptSession session(world, *console);
    session.Run(script == "-" ? std::cin : file, std::cout);
    return 0;
}
