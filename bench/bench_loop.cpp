// The frame loop's own cost: 1,000 objects with 3 components each, one frame per iteration.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {
struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};
// Overrides nothing, so it adds a third component to each object without any update work of its
// own.
struct Idle : Component {};
struct Late : Component {
    float sum = 0;
    void LateUpdate() override { sum += Time::deltaTime(); }
};
}  // namespace

static void BM_FrameLoop1000Objects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        Object* o = world.CreateObject("Object");
        o->AddComponent<Ticker>();
        o->AddComponent<Idle>();
        o->AddComponent<Late>();
    }
    // One untimed frame first, so work done only on the objects' first frame stays out of the
    // measurement.
    world.Frame(1.f / 60);
    for (auto _ : state) world.Frame(1.f / 60);
}
BENCHMARK(BM_FrameLoop1000Objects)->Unit(benchmark::kMicrosecond);
