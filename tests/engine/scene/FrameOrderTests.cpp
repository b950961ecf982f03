/*
 * Pins down what one call of World::Frame runs and in which order. Recorder components and the
 * PhaseRecorder system write to one shared log, which the tests drain with Take and compare with
 * an expected list. Other tests cover the fixed-step clock, the cap on long frames, exceptions
 * thrown by callbacks, and routines that wait for frames. Time carries over between frames of a
 * world, so the sequence of Frame calls within a test matters.
 */
#include "SceneFixture.h"

using namespace engine;
using namespace scenetest;

namespace {
// Builds the expected log of a frame after the first: each fixed step adds a FixedUpdate followed
// by its physics step, and all steps come between Input and Update. With 0 steps only the
// once-per-frame entries remain.
std::vector<std::string> FrameWithSteps(int steps, const char* physics = "Physics 20") {
    std::vector<std::string> e = {"Input"};
    for (int i = 0; i < steps; ++i) {
        e.push_back("r.FixedUpdate");
        e.push_back(physics);
    }
    for (const char* s : {"r.Update", "Flow", "Tween", "Anim", "r.LateUpdate", "Layout"}) e.push_back(s);
    return e;
}

// Shortens the fixed step from inside the first FixedUpdate, while the frame still has time left
// to simulate.
struct StepChanger : Component {
    void FixedUpdate() override {
        if (!done) Time::SetFixedDeltaTime(0.01f);
        done = true;
    }
    bool done = false;
};
}  // namespace

TEST_F(SceneTest, PhasesRunInOrderWithFixedStepsOnScaledTime) {
    world.AddSystem<PhaseRecorder>();
    world.time().fixedDeltaTime = 0.02f;
    world.CreateObject("A")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    // The rows share one world and depend on their order, since each starts with the time the row
    // before left over. The fourth adds 0.25 * 0.1 = 0.025 s, enough for one step of 0.02 s.
    struct Case {
        float timeScale, dt;
        int steps;
    } cases[] = {
        {1.f, 0.05f, 2},   // 0.05 s: two steps, 0.01 s carried
        {1.f, 0.01f, 1},   // the carried 0.01 s completes a step
        {1.f, 0.1f, 5},    // several steps in one frame
        {0.25f, 0.1f, 1},  // slow motion: 0.025 s of game time
        {0.f, 0.1f, 0},    // paused: no steps, frame callbacks still run
    };
    bool first = true;
    for (const auto& c : cases) {
        world.time().timeScale = c.timeScale;
        world.Frame(c.dt);
        auto expected = FrameWithSteps(c.steps);
        // Start runs once, in the component's first frame, right after Input and ahead of the
        // first fixed step.
        if (first) expected.insert(expected.begin() + 1, "r.Start");
        first = false;
        EXPECT_EQ(Take(), expected) << "timeScale " << c.timeScale << " dt " << c.dt;
    }
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
}

TEST_F(SceneTest, FixedStepChangedMidFrameTakesEffectAtTheNextStep) {
    world.AddSystem<PhaseRecorder>();
    world.time().fixedDeltaTime = 0.02f;
    Object* o = world.CreateObject("A");
    o->AddComponent<StepChanger>();
    world.Frame(0.05f);
    std::vector<std::string> physics;
    for (auto& e : Take())
        if (e.rfind("Physics", 0) == 0) physics.push_back(e);
    // The first step still takes the 20 ms it began with, leaving 30 ms of the 50 ms frame, which
    // then split into three steps of 10 ms.
    EXPECT_EQ(physics, (std::vector<std::string>{"Physics 20", "Physics 10", "Physics 10", "Physics 10"}));
}

TEST_F(SceneTest, StallIsCappedAndInsideFixedUpdateDeltaTimeIsTheStep) {
    world.time().fixedDeltaTime = 0.02f;
    float seen = -1;
    struct Probe : Component {
        float* out = nullptr;
        void FixedUpdate() override { *out = Time::deltaTime(); }
    };
    world.CreateObject("P")->AddComponent<Probe>()->out = &seen;
    world.Frame(5.f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, world.time().maximumDeltaTime);
    EXPECT_FLOAT_EQ(seen, 0.02f);
}

TEST_F(SceneTest, ThrowingCallbackIsLoggedWithItsPathAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Object* parent = world.CreateObject("Arena");
    world.CreateObject("Spikes", parent)->AddComponent<Thrower>();
    world.CreateObject("After")->AddComponent<Recorder>();
    Log::SetCapture(true);
    world.Frame(0.016f);
    std::string log = Log::TakeCaptured();
    Log::SetCapture(false);
    EXPECT_NE(log.find("Arena/Spikes"), std::string::npos) << log;
    EXPECT_NE(log.find("boom"), std::string::npos);
    auto events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "r.LateUpdate"), events.end());
}

TEST_F(SceneTest, RoutinesWaitWholeFrames) {
    std::vector<uint64_t> frames;
    Object* owner = world.CreateObject("Owner");
    // The vector is passed as an argument, not captured: the lambda object dies at the end of this
    // statement, while the coroutine keeps its parameters. The vector itself must outlive the
    // routine.
    world.StartRoutine(owner, [](std::vector<uint64_t>& out) -> Routine {
        out.push_back(Time::frameCount());
        co_await WaitFrames{1};
        out.push_back(Time::frameCount());
        co_await WaitFrames{3};
        out.push_back(Time::frameCount());
    }(frames));
    for (int i = 0; i < 6; ++i) world.Frame(0.016f);
    // A wait of n resumes n frames later: 1 + 1 = 2, then 2 + 3 = 5.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 5}));

    std::vector<uint64_t> orphan;
    Object* doomed = world.CreateObject("Doomed");
    world.StartRoutine(doomed, [](std::vector<uint64_t>& out) -> Routine {
        for (;;) {
            out.push_back(Time::frameCount());
            co_await WaitFrames{1};
        }
    }(orphan));
    world.Frame(0.016f);
    // The endless loop has no exit of its own. Its one-frame wait would be over in the next frame,
    // yet destroying the owner keeps it from resuming.
    world.Destroy(doomed);
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(orphan.size(), 1u);  // the owner went at the end of the first frame
}
