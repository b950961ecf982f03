#pragma once
// Automation commands that read and move the UI from outside: `ui PATH` and `slide PATH VALUE`.
namespace engine {
class Console;
class World;
}  // namespace engine

void RegisterUiCommands(engine::World& world, engine::Console& console);
