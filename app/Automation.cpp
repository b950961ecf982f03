/*
 * Runs a script of console commands against a World and turns the outcome into an exit code.
 * RunAutomation checks the script path first, then finds or adds the Console, registers the engine
 * and UI commands on it, and hands the console and the input stream to a ScriptSession. The
 * command lambdas hold a reference to the World, so it must outlive any use of them.
 */
#include "Automation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/render/RenderSystem.h"
#include "engine/sdk/console/Console.h"
#include "engine/sdk/console/ScriptSession.h"
#include "engine/ui/UiSystem.h"
#include "UiCommands.h"

using namespace engine;

namespace {
// `screenshot` draws offscreen through the renderer; `click` presses and releases a pointer on a
// UI object as a finger would (it lands in the next frame's input phase).
void RegisterEngineCommands(World& world, Console& console) {
    console.Register({
        MakeCommand("screenshot", {"file"}, "draws the current frame and writes it as a PNG file",
                    [&world](const std::string& file) -> CommandResult {
                        if (file.empty()) return CommandResult::Fail("screenshot: give a file name");
                        // The renderer is looked up when the command runs, not when it is
                        // registered, so a world without one still gets the command and answers it
                        // with a plain failure.
                        RenderSystem* render = world.GetSystem<RenderSystem>();
                        if (!render) return CommandResult::Fail("screenshot: this world draws nothing");
                        if (!render->SaveScreenshot(file))
                            return CommandResult::Fail("screenshot: cannot write '" + file + "' (see the log)");
                        Vec2 size = render->screenSize();
                        return CommandResult::Ok(
                            {{"file", file}, {"width", static_cast<int>(size.x)}, {"height", static_cast<int>(size.y)}});
                    }),
        MakeCommand("click", {"path"}, "presses and releases a pointer on the UI object at this child path",
                    [&world](const std::string& path) -> CommandResult {
                        UiSystem* ui = world.GetSystem<UiSystem>();
                        Object* target = world.Find(path);
                        if (!ui || !target) return CommandResult::Fail("click: no active object at '" + path + "'");
                        std::string why;
                        if (!ui->Click(*target, why)) return CommandResult::Fail("click: '" + path + "': " + why);
                        return CommandResult::Ok({{"path", path}});
                    }),
    });
}
}  // namespace

int RunAutomation(World& world, const std::string& script) {
    std::ifstream file;
    if (script != "-") {
        std::error_code ec;
        // Some platforms open a folder as a stream without complaint and fail only on the first
        // read, so folders are refused before the open. The error_code overload makes a missing
        // path yield false instead of throwing, and the open below then reports it.
        if (std::filesystem::is_directory(script, ec)) {
            std::fprintf(stderr, "fighter: the script %s is a folder, not a file of commands\n", script.c_str());
            return 1;
        }
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "fighter: cannot read the script %s\n", script.c_str());
            return 1;
        }
    }
    Console* console = world.GetSystem<Console>();
    // The commands need a Console to be registered on, so a world that has none gets one here.
    if (!console) console = &world.AddSystem<Console>();
    RegisterEngineCommands(world, *console);
    RegisterUiCommands(world, *console);
    ScriptSession session(world, *console);
    // Both arms bind as std::istream&, so no stream is copied. With "-" `file` was never opened.
    session.Run(script == "-" ? std::cin : file, std::cout);
    return session.failed() ? 1 : 0;
}
