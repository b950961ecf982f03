// Two idle fighters standing face to face: a whole frame of the fighter (rig, pose drive,
// animator, controller) against the plain physics step of the same bodies, side by side. The
// goal is a fighter frame under twice the plain step.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/fighter/FighterWorld.h"

namespace {
using fighter_world::FighterWorld;

void Standing(FighterWorld& arena) {
    arena.Spawn(1, -1.5f);
    arena.Spawn(2, 1.5f);
    arena.Seconds(1);  // settled into the guard
}

void BM_TwoIdleFightersFrame(benchmark::State& state) {
    FighterWorld arena;
    Standing(arena);
    for (auto _ : state) arena.world->Frame(fighter_world::kFrame);
}
BENCHMARK(BM_TwoIdleFightersFrame);

// The same bodies kept awake, as the fighters' moving joint targets keep them.
void BM_TwoIdleFightersPlainPhysicsStep(benchmark::State& state) {
    FighterWorld arena;
    Standing(arena);
    auto bodies = arena.world->FindObjectsOfType<engine::Rigidbody>();
    for (auto _ : state) {
        for (engine::Rigidbody* body : bodies) body->WakeUp();
        arena.physics->PhysicsStep(fighter_world::kFrame);
    }
}
BENCHMARK(BM_TwoIdleFightersPlainPhysicsStep);
}  // namespace
