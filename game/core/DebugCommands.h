#pragma once
// Console commands for developers and outside checks: `debug NAME VALUE` sets one developer
// switch on the GameManager, `fighters` reports every fighter of the loaded level.
namespace engine {
class Console;
}

void RegisterDebugCommands(engine::Console& console);
