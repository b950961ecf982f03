#pragma once
/// Registers the game's screen manager, tween groups, buttons, widgets and graph tasks, and the
/// UI toolkit's and renderer's component types the game's screens are made of.
void RegisterUiGameTypes();
