#pragma once
/// Registers the level builder's component types and the engine types arena templates use
/// (colliders, sprites, texts), so layouts and pieces load headless too.
void RegisterLevelTypes();
