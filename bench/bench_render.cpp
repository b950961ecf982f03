// Draw cost of a busy frame on the software renderer at 1280×720: 200 sprites, 40 lines, two
// particle systems, 60 UI images and 30 texts. Goal: under 6 ms a frame, and an unchanged text
// rasterises nothing (the "glyphs rasterised" counter stays 0).
#include <benchmark/benchmark.h>

#include "BusyScene.h"

using namespace engine;
using benchscene::BusyScene;

namespace {

void BM_DrawBusyFrame(benchmark::State& state) {
    BusyScene scene;
    uint64_t glyphs = scene.ui->fonts().glyphsRasterised();
    for (auto _ : state) scene.render->DrawFrame();
    state.counters["glyphs rasterised"] = static_cast<double>(scene.ui->fonts().glyphsRasterised() - glyphs);
}
BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMillisecond);

// The same frame with every sprite turning a little each time, so none is drawn unchanged and
// no ready-made copy helps: the cost of a scene in motion.
void BM_DrawBusyFrameTurning(benchmark::State& state) {
    BusyScene scene;
    auto sprites = scene.world.FindObjectsOfType<SpriteRenderer>();
    float degrees = 0;
    for (auto _ : state) {
        degrees += 1;
        for (SpriteRenderer* s : sprites) s->transform().SetLocalRotation(QuatFromZDegrees(degrees));
        scene.render->DrawFrame();
    }
}
BENCHMARK(BM_DrawBusyFrameTurning)->Unit(benchmark::kMillisecond);

void BM_WholeFrameWithLayoutAndParticles(benchmark::State& state) {
    BusyScene scene;
    scene.world.SetRendering(true);
    for (auto _ : state) scene.world.Frame(1.f / 60);
}
BENCHMARK(BM_WholeFrameWithLayoutAndParticles)->Unit(benchmark::kMillisecond);

}  // namespace
