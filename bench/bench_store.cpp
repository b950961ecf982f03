// The save store on this machine's disk, with its durable commits. Goals: 1,000 single-key
// saves in under 1 s; opening a store of 200 keys and loading every one in under 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

static void BM_Store1000SingleSaves(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        StoreTestDir dir;
        SaveStore store(dir.path);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(store.SaveFloat("key " + std::to_string(i), i * 0.5f));
    }
}
BENCHMARK(BM_Store1000SingleSaves)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_StoreOpenAndLoad200Keys(benchmark::State& state) {
    StoreTestDir dir;
    {
        SaveStore store(dir.path);
        store.SaveGroup([&] {
            for (int i = 0; i < 200; ++i) store.SaveRecord("key " + std::to_string(i), std::vector<int>{i, i, i});
        });
    }
    for (auto _ : state) {
        SaveStore store(dir.path);
        for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(store.LoadJson("key " + std::to_string(i)));
    }
}
BENCHMARK(BM_StoreOpenAndLoad200Keys)->Unit(benchmark::kMillisecond);
