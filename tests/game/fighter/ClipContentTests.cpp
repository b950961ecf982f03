/*
 * Checks the fighter's authored animation clips against the code and data their events refer to.
 * Both tests load the same animator controller, walk the events of its clips and look up the
 * target: first the method and sound group, then the force, collision or strike record. Failures
 * are collected with EXPECT, so one run lists the bad events together with their clips.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

// A clip event nobody answers, or a sound group nobody authored, fails silently in a fight.
TEST(FighterClips, EveryEventReachesTheFighterAndEverySoundIsAGroup) {
    // Not used by name below, but its constructor sets the content root and registers the types,
    // which the loads and the registry lookup depend on.
    fighter_world::FighterWorld arena;
    std::vector<std::string> faults;
    SoundLibrary sounds;
    sounds.Load(faults);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(faults.empty()) << faults.front();
    const TypeInfo* fighter = TypeRegistry::Find("HumanidController");
    ASSERT_NE(fighter, nullptr);
    auto controller = Assets::Load<AnimatorController>("anim/controllers/Humanid Controller.json");
    int events = 0;
    for (const auto& clip : controller->clips()) {
        for (const AnimationEvent& e : clip->events()) {
            ++events;
            EXPECT_TRUE(fighter->methods.contains(e.method)) << clip->name() << ": " << e.method;
            if (e.method != "PlayAnimationSound") continue;
            EXPECT_NE(sounds.FindGroup(e.arg.value.AsString()), nullptr) << clip->name() << ": " << e.arg.value.AsString();
        }
    }
    // Keeps the test from passing on nothing: with no clips or no events the loops above would
    // check nothing.
    EXPECT_GT(events, 0);
}

// An index or key that names no force or strike does nothing, so a typo in a clip would only
// show as a move that feels wrong.
TEST(FighterClips, EveryForceAndStrikeEventNamesAnAuthoredRecord) {
    fighter_world::FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    const MovementForcesData* keyed = fighter->movementForcesData.Get();
    ASSERT_NE(keyed, nullptr);
    // True for a valid position in a list of `size` records: with three records 0 to 2 pass, while
    // -1 and 3 fail.
    auto index = [](const AnimationEvent& e, size_t size) {
        const int i = e.arg.value.AsInt();
        return i >= 0 && static_cast<size_t>(i) < size;
    };
    auto controller = Assets::Load<AnimatorController>("anim/controllers/Humanid Controller.json");
    for (const auto& clip : controller->clips()) {
        for (const AnimationEvent& e : clip->events()) {
            // The argument is read as a string here only for the two keyed prefixes, as other
            // events carry an index. StartCollisionDisabling is keyed too but has neither prefix,
            // so its branch reads the string itself.
            const std::string key = e.method.starts_with("DoLocal") || e.method.starts_with("StartLocal") ? e.arg.value.AsString() : "";
            // Starts true so that events outside the chain below, such as sounds, pass. A new
            // event that takes an index or key needs its own branch to be checked.
            bool named = true;
            if (e.method == "DoImpulseForce") named = index(e, fighter->ImpulseForceDatas().size());
            else if (e.method == "StartActiveForce") named = index(e, fighter->ActiveForceDatas().size());
            else if (e.method == "StartStateForce") named = index(e, fighter->StateForceDatas().size());
            else if (e.method == "StartDuckForce") named = index(e, fighter->DuckForceDatas().size());
            else if (e.method == "DoLocalImpulseForce") named = keyed->impulseForces.ContainsKey(key);
            else if (e.method == "StartLocalActiveForce") named = keyed->activeForces.ContainsKey(key);
            else if (e.method == "StartLocalHoverForce") named = keyed->hoverForces.ContainsKey(key);
            else if (e.method == "StartCollisionDisabling") named = keyed->collisionDisabling.ContainsKey(e.arg.value.AsString());
            else if (e.method == "StartStrike") named = index(e, fighter->strikes.size());
            EXPECT_TRUE(named) << clip->name() << ": " << e.method << " " << e.arg.value.Write().dump();
        }
    }
}
