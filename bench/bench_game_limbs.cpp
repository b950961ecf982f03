// Two idle fighters with every limb component on every limb (softening springs, wall sounds,
// dust and splits dust kickers) against the same two fighters without any, side by side. The
// goal is a frame with them within 5% of the frame without.
#include <benchmark/benchmark.h>

#include "tests/game/fighter/FighterWorld.h"

namespace {
using fighter_world::FighterWorld;

void SetLimbComponents(std::vector<BoneSpecs>& specs, bool on) {
    for (BoneSpecs& spec : specs) {
        spec.hasSpringWeakner = spec.hasWallCollisionSound = spec.hasDustKicker = spec.hasSplitsDustKicker = on;
        spec.wallImpactSoundGroup = "Wall Impact Limb";
        spec.dustPrefab = engine::AssetRef<engine::Template>("templates/effects/dust.json");
    }
}

void TwoIdleFighters(benchmark::State& state, bool withLimbComponents) {
    FighterWorld arena;
    arena.editSpecs = [=](std::vector<BoneSpecs>& specs) { SetLimbComponents(specs, withLimbComponents); };
    arena.Spawn(1, -1.5f);
    arena.Spawn(2, 1.5f);
    arena.Seconds(1);  // settled into the guard
    for (auto _ : state) arena.world->Frame(fighter_world::kFrame);
}

void BM_TwoIdleFightersWithLimbComponents(benchmark::State& state) { TwoIdleFighters(state, true); }
void BM_TwoIdleFightersWithoutLimbComponents(benchmark::State& state) { TwoIdleFighters(state, false); }
BENCHMARK(BM_TwoIdleFightersWithoutLimbComponents);
BENCHMARK(BM_TwoIdleFightersWithLimbComponents);
}  // namespace
