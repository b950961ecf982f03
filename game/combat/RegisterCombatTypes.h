#pragma once
// Registers the strike and hit types by name, and the hit manager's block as a hit response.
void RegisterCombatTypes();
