#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

// A clip event nobody answers, or a sound group nobody authored, fails silently in a fight.
TEST(FighterClips, EveryEventReachesTheFighterAndEverySoundIsAGroup) {
    fighter_world::FighterWorld arena;
    std::vector<std::string> faults;
    SoundLibrary sounds;
    sounds.Load(faults);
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
    EXPECT_GT(events, 0);
}
