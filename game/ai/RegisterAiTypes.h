#pragma once
// Registers the AI's component types, its behaviour-tree tasks and the graph module they run
// on. Call once at start-up, before any scene or tree loads.
void RegisterAiTypes();
