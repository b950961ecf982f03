// One animator posing a fighter-sized skeleton: 13 bones, each with angle, x and y curves of
// five keys, looping. Goal: one advance (transition check, sampling, pose) under 3 µs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Bone2D.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
constexpr int kBones = 13;

// The clip and controller go through the real loaders, from a content root of their own.
void WriteContent(const std::filesystem::path& root, const std::vector<std::string>& paths) {
    Json bones = Json::array();
    for (size_t b = 0; b < paths.size(); ++b) {
        Json angle = Json::array(), x = Json::array(), y = Json::array();
        for (int k = 0; k < 5; ++k) {
            float t = 0.25f * static_cast<float>(k), v = static_cast<float>((k * 37 + static_cast<int>(b) * 11) % 90);
            angle.push_back({t, v, 10.f, -10.f});
            x.push_back({t, 0.01f * v, 0.f, 0.f});
            y.push_back({t, -0.01f * v, 1.f, 1.f});
        }
        bones.push_back({{"path", paths[b]}, {"angle", angle}, {"x", x}, {"y", y}});
    }
    std::filesystem::create_directories(root / "anim");
    std::ofstream(root / "anim/pose.json") << Json{{"loop", true}, {"bones", bones}}.dump();
    std::ofstream(root / "anim/rig.json")
        << Json::parse(R"({"parameters": [{"name": "CurrentAnimBase", "type": "Int"}],
                           "states": [{"name": "None", "clip": "anim/pose.json", "transitions": [
                             {"to": "None", "conditions": [{"parameter": "CurrentAnimBase", "mode": "Equals", "value": 99}]}]}]})")
               .dump();
}
}  // namespace

static void BM_AnimatorAdvance13Bones3Curves(benchmark::State& state) {
    RegisterAnimTypes();
    World world;
    Object* fighter = world.CreateObject("Fighter");
    Object* bonesRoot = world.CreateObject("Bones", fighter);
    // A fighter-like tree: a root, a torso, then head, arms and legs two deep.
    std::vector<Object*> bones;
    std::vector<std::string> paths;
    for (int i = 0; i < kBones; ++i) {
        int parent = i == 0 ? -1 : i <= 2 ? i - 1 : i <= 4 ? 1 : i - 2;
        Object* o = world.CreateObject("Bone " + std::to_string(i), parent < 0 ? bonesRoot : bones[parent]);
        o->AddComponent<Bone2D>();
        bones.push_back(o);
        paths.push_back((parent < 0 ? "Bones" : paths[parent]) + "/" + o->name);
    }
    auto root = std::filesystem::temp_directory_path() / ("bench_anim_" + std::to_string(getpid()));
    WriteContent(root, paths);
    Assets::SetRoot(root);
    auto* animator = fighter->AddComponent<Animator>();
    animator->SetRuntimeController(Assets::Load<AnimatorController>("anim/rig.json"));
    std::filesystem::remove_all(root);

    for (auto _ : state) {
        animator->Advance(1.f / 60);
        benchmark::DoNotOptimize(bones.back()->transform().localRotation());
    }
}
BENCHMARK(BM_AnimatorAdvance13Bones3Curves)->Unit(benchmark::kMicrosecond);
