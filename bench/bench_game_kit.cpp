// Two fighters standing face to face, bare and then each in a helmet and a wood shield, side by side in
// one run: the kit's frame cost is read as the ratio of the two (goal: within 10 %).
#include <benchmark/benchmark.h>

#include "tests/game/fighter/FighterWorld.h"

namespace {
using fighter_world::FighterWorld;
using Rbs = HumanidController::Rbs;

void Fight(benchmark::State& state, bool kitted) {
    FighterWorld arena;
    HumanidController* one = arena.Spawn(1, -0.7f);
    HumanidController* two = arena.Spawn(2, 0.7f);
    if (kitted)
        for (HumanidController* f : {one, two}) {
            arena.Wear(f, Rbs::Head, "templates/attachments/helmet-two-hit.json");
            arena.Wear(f, Rbs::Right_Forearm, "templates/attachments/shield-wood.json");
        }
    arena.Seconds(1);  // settled into the guard
    for (auto _ : state) arena.world->Frame(fighter_world::kFrame);
}

void BM_TwoBareFightersFrame(benchmark::State& state) { Fight(state, false); }
BENCHMARK(BM_TwoBareFightersFrame);

void BM_TwoFightersInHelmetAndWoodShieldFrame(benchmark::State& state) { Fight(state, true); }
BENCHMARK(BM_TwoFightersInHelmetAndWoodShieldFrame);
}  // namespace
