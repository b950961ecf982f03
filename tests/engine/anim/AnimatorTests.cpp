#include "AnimFixture.h"
#include "engine/anim/AnimatorOverrideController.h"

using namespace engine;
using namespace animtest;

TEST_F(AnimTest, SamplingAtKeysPosesAngleAndPositionOfTheNamedBones) {
    struct Case {
        int frames;  // of 0.25 s into the looping 1 s "Wave"
        float normalized, upperAngle, upperX, lowerAngle;
    };
    for (Case c : {Case{2, 0.5f, 90, 1.5f, 30}, Case{4, 1.0f, 0, 1.0f, 10}, Case{6, 1.5f, 90, 1.5f, 30}}) {
        animator->Play("Idle");
        Frames(c.frames, 0.25f);
        SCOPED_TRACE(c.frames);
        EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), c.normalized);  // not wrapped
        EXPECT_NEAR(Angle(upper), c.upperAngle, 1e-3);
        EXPECT_NEAR(upper->transform().localPosition().x, c.upperX, 1e-5);
        EXPECT_NEAR(Angle(lower), c.lowerAngle, 1e-3);
        EXPECT_FLOAT_EQ(lower->transform().localPosition().x, 1);  // position not animated: left alone
    }
}

TEST_F(AnimTest, EventsFireOnceInTimeOrderAcrossLoopWrapsAndLargeSteps) {
    Frames(5, 0.25f);  // "Wave" from entry to 1.25 s: start (0), late (0.9), start (1.0)
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"start", "late", "start"}));

    probe->heard.clear();
    world.Frame(2.0f);  // two whole loops in one step, 1.25 to 3.25 s
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"late", "start", "late", "start"}));

    probe->heard.clear();
    animator->SetInteger("Move", 1);
    world.Frame(1.0f);  // the whole 0.4 s "Strike" and past its end in one step
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"int 1", "float 2.5", "object Upper", "end"}));
    EXPECT_EQ(animator->GetCurrentStateName(), "Strike");
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 2.5f);
    probe->heard.clear();
    animator->SetInteger("Move", 0);
    world.Frame(0.25f);  // exit time reached: back to "Wave", whose time-0 event fires on entry
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"start"}));
}

TEST_F(AnimTest, StateChangeIsVisibleAtOnceAndTimeReadsBackInTheSameFrame) {
    struct Driver : Component {
        Animator* animator = nullptr;
        std::string seenInUpdate, seenInLateUpdate;
        float timeInUpdate = -1, timeInLateUpdate = -1;
        void Update() override {
            animator->SetInteger("Move", 1);
            seenInUpdate = animator->GetCurrentStateName();
            timeInUpdate = animator->GetCurrentNormalizedTime();
        }
        void LateUpdate() override {
            seenInLateUpdate = animator->GetCurrentStateName();
            timeInLateUpdate = animator->GetCurrentNormalizedTime();
        }
    };
    auto* driver = world.CreateObject("Driver")->AddComponent<Driver>();
    driver->animator = animator;
    world.Frame(0.1f);
    EXPECT_EQ(driver->seenInUpdate, "Strike");
    EXPECT_FLOAT_EQ(driver->timeInUpdate, 0);
    EXPECT_EQ(driver->seenInLateUpdate, "Strike");
    EXPECT_FLOAT_EQ(driver->timeInLateUpdate, 0.25f);  // 0.1 s of the 0.4 s clip
}

TEST_F(AnimTest, TransitionsFollowTheirConditions) {
    struct Case {
        int move;
        bool guard;
        const char* state;
    };
    for (Case c : {Case{0, false, "Idle"}, Case{1, false, "Strike"}, Case{2, false, "Idle"}, Case{2, true, "Hold"},
                   Case{5, true, "Hold"}, Case{1, true, "Strike"}}) {
        animator->SetRuntimeController(nullptr);  // a fresh start in "Idle"
        animator->SetRuntimeController(Assets::Load<AnimatorController>(kController));
        animator->SetBool("Guard", c.guard);
        animator->SetInteger("Move", c.move);
        EXPECT_EQ(animator->GetCurrentStateName(), c.state) << "Move " << c.move << " Guard " << c.guard;
    }
}

TEST_F(AnimTest, ExitTimeAndAnyStateTransitions) {
    animator->SetInteger("Move", 1);
    animator->SetInteger("Move", 0);  // judged together with the write before: no strike
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->Play("Strike");
    Frames(3, 0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Strike");
    world.Frame(0.125f);  // normalised 1.25: the exit time is reached
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 1.25f);
    world.Frame(0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    animator->SetBool("Stunned", true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Stun");
    Frames(2, 0.25f);  // the any-state transition never re-enters the state it leads to
    EXPECT_EQ(animator->GetCurrentStateName(), "Stun");
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);  // a state without clip counts in seconds
    animator->SetBool("Stunned", false);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimTest, UnknownParametersAndStatesLogAndChangeNothing) {
    std::string log = LogOf([&] {
        animator->SetInteger("Nope", 1);
        animator->SetBool("Move", true);  // an Int parameter
        EXPECT_FALSE(animator->GetBool("Move"));
        EXPECT_FALSE(animator->Play("Nowhere"));
    });
    EXPECT_NE(log.find("no parameter 'Nope'"), std::string::npos) << log;
    EXPECT_NE(log.find("'Move' of controller 'Test Fighter v2' is not Bool"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot play 'Nowhere'"), std::string::npos) << log;
    EXPECT_EQ(animator->GetInteger("Move"), 0);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimTest, CrossfadeBlendsOutTheOldClipWhileItsEventsStillFire) {
    Frames(3, 0.25f);  // "Wave" at 0.75 s: 45 degrees
    probe->heard.clear();
    animator->SetBool("Guard", true);
    animator->SetInteger("Move", 2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hold");  // the state being entered
    world.Frame(0.25f);  // half of the 0.5 s fade: "Wave" at 1.0 s (0 degrees), "Hold" at -60
    EXPECT_NEAR(Angle(upper), -30, 1e-3);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"late", "start"}));
    EXPECT_NEAR(Angle(lower), 10, 1e-3);  // only "Wave" animates the lower bone: its value stands
    world.Frame(0.25f);
    EXPECT_NEAR(Angle(upper), -60, 1e-3);
    probe->heard.clear();
    Frames(4, 0.25f);  // the fade is over: "Wave" no longer runs
    EXPECT_TRUE(probe->heard.empty());
}

TEST_F(AnimTest, NestedOverridesComposeKeyedByTheStateMachinesClips) {
    auto base = Assets::Load<AnimatorController>(kController);
    auto heavyStrike = Assets::Load<AnimationClip>("anim/clips/heavy_strike.json");
    auto heavyHold = Assets::Load<AnimationClip>("anim/clips/heavy_hold.json");
    auto named = [](const auto& pairs, const std::string& name) {
        for (const auto& p : pairs)
            if (p.base->name() == name) return p;
        return AnimatorOverrideController::ClipPair{};
    };

    auto outer = AnimatorOverrideController::Create(base);
    auto pairs = outer->GetOverrides();  // keyed by the base clips, in state order
    ASSERT_EQ(outer->overridesCount(), 3u);
    EXPECT_EQ(pairs[0].base->name(), "Wave");
    EXPECT_EQ(pairs[2].base->name(), "Hold");
    pairs[1].override = heavyStrike;
    outer->ApplyOverrides(pairs);

    auto inner = AnimatorOverrideController::Create(outer);  // wraps the wrapper
    EXPECT_EQ(inner->name(), "Test Fighter v2");
    EXPECT_EQ(inner->overridesCount(), 3u);
    EXPECT_EQ(named(inner->GetOverrides(), "Strike").override, nullptr);  // its own pairs start empty
    inner->ApplyOverrides({{base->clips()[2], heavyHold}, {heavyStrike, heavyHold}});  // an unknown base is skipped

    animator->Play("Strike");
    animator->SetInteger("Move", 2);  // keeps "Hold" and "Idle" where they are
    animator->SetRuntimeController(inner);  // same state machine: state and parameters stay
    EXPECT_EQ(animator->GetCurrentStateName(), "Strike");
    EXPECT_EQ(animator->GetInteger("Move"), 2);
    struct Case {
        const char* state;
        float angle;
    };
    for (Case c : {Case{"Hold", -120}, Case{"Strike", 120}, Case{"Idle", 0}}) {
        animator->Play(c.state);
        world.Frame(0.001f);
        EXPECT_NEAR(Angle(upper), c.angle, 0.5) << c.state;
    }
    inner->ApplyOverrides({{base->clips()[1], heavyHold}});  // the later wrapper wins
    animator->Play("Strike");
    world.Frame(0.001f);
    EXPECT_NEAR(Angle(upper), -120, 1e-3);
}

TEST_F(AnimTest, ReenablingRestartsAndRebindsToRebuiltBonesByName) {
    animator->SetBool("Guard", true);
    animator->SetInteger("Move", 2);
    world.Frame(1.0f);
    EXPECT_NEAR(Angle(upper), -60, 1e-3);

    BuildBones();  // a rebuilt rig: new objects under the same names
    world.Frame(0.25f);
    EXPECT_NEAR(Angle(upper), 0, 1e-3);  // still bound to the destroyed bones: nothing moves

    fighter->SetActive(false);
    fighter->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");  // restarted, parameters back to defaults
    EXPECT_FALSE(animator->GetBool("Guard"));
    world.Frame(0.25f);
    EXPECT_NEAR(Angle(upper), 45, 1e-3);

    animator->SetInteger("Move", 2);  // keeps "Hold"
    animator->Play("Hold");
    BuildBones();
    animator->Rebind();  // finds the new bones and keeps the state
    world.Frame(0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hold");
    EXPECT_NEAR(Angle(upper), -60, 1e-3);
}
