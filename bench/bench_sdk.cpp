// The screen recorder and GIF export beside the frames they ride on, in the same run, on the
// busy 1280×720 frame (BusyScene) with its sprites turning:
// - recording at the recorder's own size and rate adds at most 2 ms to the mean frame, both when
//   the frame is drawn anyway (a window) and headless, where a recorded frame must be drawn;
// - a 6 s clip exports in at most 2 s on its worker while the main thread's frame stays within
//   5 % of its time without an export;
// - the ring's peak memory, stated as a counter (it is bounded by size × rate × length).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BusyScene.h"
#include "engine/sdk/GifExporter.h"
#include "engine/sdk/ScreenRecorder.h"

using namespace engine;
using benchscene::BusyScene;
using Clock = std::chrono::steady_clock;

namespace {
constexpr float kFrame = 1.f / 60;
constexpr int kFramesPerSample = 120;  // two seconds of play: eight recorded frames at 15 fps

struct RecordedScene : BusyScene {
    ScreenRecorder& recorder = world.AddSystem<ScreenRecorder>(world);
    std::vector<SpriteRenderer*> sprites = world.FindObjectsOfType<SpriteRenderer>();
    float degrees = 0;

    /// Mean seconds of one whole frame over `count` frames, the sprites turning.
    double MeanFrameSeconds(int count) {
        auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            degrees += 1;
            for (SpriteRenderer* s : sprites) s->transform().SetLocalRotation(QuatFromZDegrees(degrees));
            world.Frame(kFrame);
        }
        return std::chrono::duration<double>(Clock::now() - start).count() / count;
    }
};

/// Arg 1: the frame is drawn anyway (a window); arg 0: headless, drawn only while recording.
void BM_RecordingBesideTheFrame(benchmark::State& state) {
    RecordedScene scene;
    scene.world.SetRendering(state.range(0) == 1);
    double plain = 0, recording = 0;
    int samples = 0;
    for (auto _ : state) {
        plain += scene.MeanFrameSeconds(kFramesPerSample);
        scene.recorder.StartRecording();
        recording += scene.MeanFrameSeconds(kFramesPerSample);
        scene.recorder.StopRecording();
        ++samples;
    }
    state.counters["frame ms"] = plain / samples * 1e3;
    state.counters["recording frame ms"] = recording / samples * 1e3;
    state.counters["added ms"] = (recording - plain) / samples * 1e3;
    state.counters["ratio"] = recording / plain;
    state.counters["ring peak MB"] = static_cast<double>(scene.recorder.PeakRingBytes()) / (1024 * 1024);
}
BENCHMARK(BM_RecordingBesideTheFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ExportSixSecondClipBesideTheFrame(benchmark::State& state) {
    RecordedScene scene;
    scene.world.SetRendering(true);
    scene.recorder.StartRecording();
    scene.MeanFrameSeconds(6 * 60);
    auto clip = scene.recorder.StopRecording();
    auto& exporter = scene.world.AddSystem<GifExporter>(std::filesystem::temp_directory_path().string());
    double exportSeconds = 0, plain = 0, exporting = 0;
    int samples = 0;
    for (auto _ : state) {
        plain += scene.MeanFrameSeconds(kFramesPerSample);
        bool done = false;
        auto start = Clock::now();
        exporter.ExportGif(clip, {"bench_replay", {0, 80}},
                           {{}, [&](auto&, auto&) { done = true; }, [&](auto&, auto&) { done = true; }});
        int frames = 0;
        auto frameStart = Clock::now();
        while (!done) {
            scene.MeanFrameSeconds(1);
            ++frames;
        }
        exportSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        exporting += std::chrono::duration<double>(Clock::now() - frameStart).count() / frames;
        ++samples;
    }
    state.counters["clip frames"] = clip->frameCount();
    state.counters["export s"] = exportSeconds / samples;
    state.counters["frame ms"] = plain / samples * 1e3;
    state.counters["frame ms while exporting"] = exporting / samples * 1e3;
    state.counters["ratio"] = exporting / plain;
    std::filesystem::remove(std::filesystem::temp_directory_path() / "bench_replay.gif");
}
BENCHMARK(BM_ExportSixSecondClipBesideTheFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
