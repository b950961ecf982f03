// A 3v3 team fight of six AI fighters running the authored "Brawler - Full" tree: a whole headless
// frame (detectors, trees, fighters, animation, physics). The goal is under 1.5 ms a frame.
#include <benchmark/benchmark.h>

#include "tests/game/ai/AiWorld.h"

namespace {
void BM_SixAiFightersFrame(benchmark::State& state) {
    AiWorld arena;
    for (int k = 0; k < 3; ++k) {
        arena.registry->teamOneControllers.push_back(arena.Spawn(1, -1.5f - 1.2f * static_cast<float>(k)));
        arena.registry->teamTwoControllers.push_back(arena.Spawn(2, 1.5f + 1.2f * static_cast<float>(k)));
    }
    arena.registry->SetControllersHaveEnemies();
    for (auto* team : {&arena.registry->teamOneControllers, &arena.registry->teamTwoControllers})
        for (auto& fighter : *team) fighter->Activate(true);
    arena.Seconds(1);
    for (auto _ : state) arena.world->Frame(fighter_world::kFrame);
}
BENCHMARK(BM_SixAiFightersFrame)->Unit(benchmark::kMillisecond);
}  // namespace
