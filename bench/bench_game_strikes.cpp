// Two fighters trading punches: each taps offense every 40 frames, half a cycle apart, so a
// strike window is open on some frame of most cycles and its area checks every frame while it
// is on. The hit tables are emptied so every landed punch is a block and nobody is knocked out
// (a knock-out's freeze would stop the frame's physics). Against the plain physics step of the
// same bodies; the goal is a whole frame under 2.5 times the plain step.
#include <benchmark/benchmark.h>

#include "engine/physics/Rigidbody.h"
#include "game/control/PlayerInput.h"
#include "tests/game/combat/CombatWorld.h"

namespace {
constexpr int kPunchCycle = 40, kPressFrames = 4;

void Facing(CombatWorld& arena) {
    arena.SpawnPair(1.2f);
    arena.Seconds(1);  // settled into the guard
    for (HumanidController* f : {arena.one, arena.two}) {
        f->hitController->entityHitResponses.clear();
        f->Activate(false);
    }
}

void BM_TwoFightersTradingPunchesFrame(benchmark::State& state) {
    CombatWorld arena;
    Facing(arena);
    PlayerInput* inputs[] = {arena.one->GetComponent<PlayerInput>(), arena.two->GetComponent<PlayerInput>()};
    int frame = 0;
    for (auto _ : state) {
        inputs[0]->SetOffenseDown(frame % kPunchCycle < kPressFrames);
        inputs[1]->SetOffenseDown((frame + kPunchCycle / 2) % kPunchCycle < kPressFrames);
        arena.world->Frame(fighter_world::kFrame);
        ++frame;
    }
}
BENCHMARK(BM_TwoFightersTradingPunchesFrame);

// The same bodies kept awake, as the fighters' moving joint targets keep them.
void BM_TwoFightersTradingPunchesPlainPhysicsStep(benchmark::State& state) {
    CombatWorld arena;
    Facing(arena);
    auto bodies = arena.world->FindObjectsOfType<engine::Rigidbody>();
    for (auto _ : state) {
        for (engine::Rigidbody* body : bodies) body->WakeUp();
        arena.physics->PhysicsStep(fighter_world::kFrame);
    }
}
BENCHMARK(BM_TwoFightersTradingPunchesPlainPhysicsStep);
}  // namespace
