// Two idle fighters with every limb component on every limb (softening springs, wall sounds,
// dust and splits dust kickers) against the same two fighters once those components are
// taken off, side by side. Both start from the same settled pose, so the physics they carry
// is the same and the difference is what the components cost. The goal is a frame with them
// within 5% of the frame without.
#include <benchmark/benchmark.h>

#include "engine/scene/Object.h"
#include "game/fighter/DustKicker.h"
#include "game/fighter/SplitsDustKicker.h"
#include "game/fighter/SpringWeakner.h"
#include "game/fighter/WallCollisionSoundEvent.h"
#include "tests/game/fighter/FighterWorld.h"

namespace {
using fighter_world::FighterWorld;

void AllLimbComponents(std::vector<BoneSpecs>& specs) {
    for (BoneSpecs& spec : specs) {
        spec.hasSpringWeakner = spec.hasWallCollisionSound = spec.hasDustKicker = spec.hasSplitsDustKicker = true;
        spec.wallImpactSoundGroup = "Wall Impact Limb";
        spec.dustPrefab = engine::AssetRef<engine::Template>("templates/effects/dust.json");
    }
}

template <class T>
void RemoveAll(engine::World& world) {
    for (T* component : world.FindObjectsOfType<T>()) world.Destroy(component);
}

void TwoIdleFighters(benchmark::State& state, bool withLimbComponents) {
    FighterWorld arena;
    arena.editSpecs = AllLimbComponents;
    HumanidController* one = arena.Spawn(1, -1.5f);
    HumanidController* two = arena.Spawn(2, 1.5f);
    arena.Seconds(1);  // settled into the guard
    if (!withLimbComponents) {
        RemoveAll<SpringWeakner>(*arena.world);
        RemoveAll<WallCollisionSoundEvent>(*arena.world);
        RemoveAll<DustKicker>(*arena.world);
        RemoveAll<SplitsDustKicker>(*arena.world);
        arena.Frames(1);
    }
    for (auto _ : state) arena.world->Frame(fighter_world::kFrame);
    state.counters["hip height"] = (one->root->position().y + two->root->position().y) / 2;
}

void BM_TwoIdleFightersWithoutLimbComponents(benchmark::State& state) { TwoIdleFighters(state, false); }
void BM_TwoIdleFightersWithLimbComponents(benchmark::State& state) { TwoIdleFighters(state, true); }
BENCHMARK(BM_TwoIdleFightersWithoutLimbComponents);
BENCHMARK(BM_TwoIdleFightersWithLimbComponents);
}  // namespace
