#pragma once
// Everything the game runs on, put together in one place: the content types every file may
// name, and the engine systems of a World in the order their phase hooks must run.
#include <string>

namespace engine {
class World;
}

/// Registers every component and task type the content may name (engine modules, then the
/// game). Call once, before any template, scene, clip or tree loads.
void RegisterContentTypes();

/// Loads the project tables (layers, sorting layers); false, with a message on stderr, when
/// one is missing or malformed.
bool LoadProjectTables();

struct EngineSetup {
    std::string dataDir;  // saves, logs, analytics and crash reports
    bool headless = true;  // no window: silent audio, offscreen drawing for screenshots
};

/// Adds every engine system to a fresh World. Within a phase, hooks run in the order added:
/// input before the services and the UI (they read this frame's input), physics before the
/// renderer (it interpolates bodies while drawing), then the UI, the ad screen and the console
/// overlay, each drawn over the one before.
void AddEngineSystems(engine::World& world, const EngineSetup& setup);
