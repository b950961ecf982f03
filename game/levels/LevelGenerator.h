#pragma once
// The daily competition's levels, which no author made: a whole level (arena, arena size, each
// team's kit and fight style) drawn from a seed and a rule set of weights and exclusion pairs.
// The generator reseeds the global Random and draws in one fixed order, so the same seed and
// rules give the same level on every machine:
//   the symmetric roll; the arena; the arena size; helmet, shield, left hand, right hand and
//   fight style, each for team one then team two; a shuffle of the exclusion pairs; then per
//   pair a shuffle of its two sides (unless it resolves on A) and any redraws it causes.
#include "game/levels/GenerationRecords.h"

class LevelGenerator {
public:
    /// Reseeds the global Random with `seed` and draws a level from `rules` on a copy of the
    /// catalogue's generated-level template (LevelsManager). Without a catalogue, or with a
    /// template lacking a fighter on either team, logs and returns the bare template.
    static GeneratedLevelData GenerateRandomLevel(int seed, const LevelGenerationRules& rules);
    /// The same with the seed drawn first, in [0, 2147483647).
    static GeneratedLevelData GenerateRandomLevel(const LevelGenerationRules& rules);
};
