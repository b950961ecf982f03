#pragma once
// Registers the game core's component types, the stand-ins it calls until their own systems
// land, and its flow-graph condition. Call once at start-up, after the engine's own types and
// before any scene loads.
void RegisterCoreTypes();
