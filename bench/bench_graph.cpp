// One tick of a 40-node behaviour tree shaped like a fighter's: a dynamic selector whose twelve
// higher branches are re-asked every tick while the lowest one runs. Goal: under 5 µs a tick.
#include <benchmark/benchmark.h>

#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/graph/GraphSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

using namespace engine;

static void BM_TreeTick40Nodes(benchmark::State& state) {
    RegisterGraphTypes();
    World world;
    Json branches = Json::array();
    for (int i = 0; i < 12; ++i)
        branches.push_back({{"type", "Sequence"},
                            {"children", {{{"condition", "Probability"}, {"percent", 0}}, {{"action", "Wait"}, {"seconds", 0.5}}}}});
    branches.push_back({{"type", "Sequence"},
                        {"children", {{{"condition", "Probability"}, {"percent", 100}}, {{"action", "Wait"}, {"seconds", 1e9}}}}});
    ReadContext ctx("bench tree");
    auto tree = BehaviourTree::FromJson({{"name", "Bench - Full"}, {"root", {{"type", "Selector"}, {"dynamic", true}, {"children", branches}}}}, ctx);
    auto* owner = world.CreateObject("Fighter")->AddComponent<BehaviourTreeOwner>();
    owner->StartTree(tree);
    state.counters["nodes"] = tree->nodeCount;
    for (auto _ : state) owner->Tick(1.f / 60);
}
BENCHMARK(BM_TreeTick40Nodes)->Unit(benchmark::kMicrosecond);
