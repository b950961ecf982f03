#pragma once
// Registers the fighter, controller and combat component types (and the engine's physics and
// animation types they are built from) with the TypeRegistry. Called by RegisterCoreTypes.
void RegisterFighterTypes();
