#pragma once
// The automation mode (`fighter --headless --script FILE|-`): the console drives the frames.
#include <string>

namespace engine {
class World;
}

/// Reads console commands from `script` ("-" for standard input) and answers each with one
/// JSON line on standard output, until `quit` or the end of the script. Registers the engine's
/// `screenshot FILE` and `click PATH` as well. Returns the exit code: 0, or 1 when the script
/// cannot be opened or a frame failed (the session ends there).
int RunAutomation(engine::World& world, const std::string& script);
