// Reading the settings file. Goal: the time grows in step with the number of keys (a file of
// 500,000 keys reads in about a second, not minutes), within a small factor of parsing the
// same text alone into a plain JSON object, the floor measured beside it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {
std::string SettingsText(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}
}  // namespace

static void BM_SettingsFileOfManyKeys(benchmark::State& state) {
    StoreTestDir dir;
    auto file = dir.path / "settings.json";
    std::ofstream(file) << SettingsText(static_cast<int>(state.range(0)));
    Log::SetEnabled(false);
    for (auto _ : state) {
        Settings settings;
        benchmark::DoNotOptimize(settings.LoadFile(file));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsFileOfManyKeys)->RangeMultiplier(10)->Range(5000, 500000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

static void BM_PlainParseOfTheSameText(benchmark::State& state) {
    std::string text = SettingsText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlainParseOfTheSameText)->RangeMultiplier(10)->Range(5000, 500000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
