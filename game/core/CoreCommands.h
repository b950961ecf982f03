#pragma once
// Console commands that read the game from outside (the automation mode drives whole flows
// with them): `state` and `store KEY`.
namespace engine {
class Console;
}

void RegisterCoreCommands(engine::Console& console);
