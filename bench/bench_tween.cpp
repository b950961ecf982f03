// The tween phase with the load the game asks for at start-up: 300 running tweens and 125
// sequences of two tweens each, all looping so none ends during the run. Goal: under 40 µs a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

static void BM_TweenPhase300And125(benchmark::State& state) {
    World world;
    TweenSystem& tweens = world.AddSystem<TweenSystem>();
    tweens.Configure({.tweenCapacity = 300 + 250, .sequenceCapacity = 125});
    std::vector<float> values(300 + 250);
    Object* card = world.CreateObject("Card");
    auto floatTween = [&](size_t i, TweenDef def) {
        return tweens.To<float>([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.f, std::move(def));
    };
    for (size_t i = 0; i < 300; ++i)
        floatTween(i, {.duration = 0.5f + 0.001f * static_cast<float>(i), .ease = Ease::OutBack, .loops = -1,
                       .loopType = LoopType::Yoyo, .owner = card});
    for (size_t i = 0; i < 125; ++i) {
        Sequence s = tweens.CreateSequence({.loops = -1, .owner = card});
        s.Append(floatTween(300 + 2 * i, {.duration = 0.3f}))
            .Join(floatTween(301 + 2 * i, {.duration = 0.2f, .ease = Ease::InOutSine}))
            .AppendCallback([] {});
    }
    for (auto _ : state) {
        tweens.TweenUpdate(1.f / 60, 1.f / 60);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_TweenPhase300And125)->Unit(benchmark::kMicrosecond);
