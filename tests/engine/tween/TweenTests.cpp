// Tweens, delayed calls and sequences, driven through World::Frame with fixed frame times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture object for each test, so the world, the value and the log start
// fresh every time. The helpers capture this fixture, so their tweens write to the one value and
// the one log.
class TweenTest : public ::testing::Test {
protected:
    // Frames of 1/8 s keep the arithmetic exact; the stall cap would cut them to 0.1 s.
    TweenTest() { world.time().maximumDeltaTime = 0.25f; }
    // At the default step 8 frames make one second. A dt above the 0.25 s cap set in the
    // constructor would be cut short.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    /// A linear float tween of `value` to `to`.
    TweenHandle Linear(float to, TweenDef def) {
        def.ease = Ease::Linear;
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, to, std::move(def));
    }
    TweenCallback Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    // Must stay declared before tweens: members are initialised in declaration order, and that
    // reference comes from a call on this world.
    World world;
    TweenSystem& tweens = world.AddSystem<TweenSystem>();
    float value = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, ZeroDelayCallFiresOnTheNextTickNeverInsideItsCaller) {
    tweens.DelayedCall(0, [this] {
        log.push_back("outer");
        tweens.DelayedCall(0, Note("inner"));  // made during a tween phase: the next one runs it
        // Checked inside the outer callback, straight after the nested call is made: a size of 1
        // shows that nothing ran on the spot.
        EXPECT_EQ(log.size(), 1u);
    });
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

// With equal due times the order of creation decides, even if the waits differ: a and b wait 0.5 s
// from time 0, c waits 0.25 s from time 0.25, and all three come due in frame 4.
TEST_F(TweenTest, CallsDueTogetherFireInCreationOrder) {
    tweens.DelayedCall(0.5f, Note("a"));
    tweens.DelayedCall(0.5f, Note("b"));
    tweens.DelayedCall(0.625f, Note("late"));
    Frames(2);
    tweens.DelayedCall(0.25f, Note("c"));  // made later, due at the same moment as a and b
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    Frames(1);
    EXPECT_EQ(log.back(), "late");
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroWhileUnscaledOnesMove) {
    float scaled = 0;
    tweens.To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f,
                     {.duration = 1, .ease = Ease::Linear, .clock = TweenClock::Scaled});
    Linear(1.f, {.duration = 1});  // the default clock is unscaled
    bool scaledCall = false;
    tweens.DelayedCall(0.25f, [&] { scaledCall = true; }, {.clock = TweenClock::Scaled});
    world.time().timeScale = 0;
    Frames(4);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(scaledCall);
    world.time().timeScale = 0.5f;
    Frames(4);
    // 4 frames of 0.125 s at scale 0.5 add 0.25 s of scaled time: a quarter of the tween, and
    // exactly the wait of the call.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_TRUE(scaledCall);
}

// The def leaves its clock unset, so the tween takes the configured default. With time scale 0
// that clock stands still; on the unscaled clock the value would have reached 0.25.
TEST_F(TweenTest, ConfiguredDefaultClockAppliesToTweensMadeAfterwards) {
    tweens.Configure({.tweenCapacity = 300, .sequenceCapacity = 125, .defaultClock = TweenClock::Scaled});
    Linear(1.f, {.duration = 1});
    world.time().timeScale = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.f);
}

// Ending a tween early fires onKill either way; onComplete is added only when the kill asks for
// completion.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    int completes = 0, kills = 0;
    TweenHandle h = Linear(8.f, {.duration = 1, .onComplete = [&] { ++completes; }, .onKill = [&] { ++kills; }});
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2.f);
    h.Kill(true);
    EXPECT_FLOAT_EQ(value, 8.f);
    h.Kill(true);
    h.Complete();
    Frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());

    // Starts from the 8 that the completed tween left behind, so one frame towards 0 takes off 8 *
    // 0.125 = 1 and gives 7.
    TweenHandle plain = Linear(0.f, {.duration = 1, .onComplete = [&] { ++completes; }, .onKill = [&] { ++kills; }});
    Frames(1);
    plain.Kill();
    EXPECT_FLOAT_EQ(value, 7.f);  // stays where it was
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
    TweenHandle{}.Kill(true);  // an empty handle is as harmless as a dead one
}

TEST_F(TweenTest, CompleteFiresAPendingDelayedCallNow) {
    TweenHandle h = tweens.DelayedCall(3, Note("call"), {.clock = TweenClock::Scaled});
    h.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
    Frames(40);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTest, KillByTargetAndByIdTouchOnlyTheirOwn) {
    int a = 0, b = 0;
    TweenHandle first = Linear(1.f, {.duration = 1, .target = TweenTarget::Of(&a)});
    TweenHandle second = Linear(1.f, {.duration = 1, .target = TweenTarget::Of(&a)});
    TweenHandle other = Linear(1.f, {.duration = 1, .id = 10, .target = TweenTarget::Of(&b)});
    TweenHandle call = tweens.DelayedCall(1, Note("call"), {.id = 10});
    // Returns how many tweens it ended. The third tween drives the same value but names another
    // target, so it survives: matching goes by target, not by what a tween writes.
    EXPECT_EQ(tweens.KillTarget(TweenTarget::Of(&a)), 2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.KillById(10), 2);
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(tweens.KillTarget(TweenTarget()), 0);
    Frames(10);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, ATweenWhoseOwnerIsDestroyedNeverFiresAgain) {
    Object* owner = world.CreateObject("Badge");
    int calls = 0;
    TweenHandle value = Linear(1.f, {.duration = 1, .owner = owner, .onUpdate = [&] { ++calls; },
                                     .onComplete = [&] { ++calls; }, .onKill = [&] { ++calls; }});
    TweenHandle shake = tweens.ShakeRotation(owner, {.strength = {0, 0, 30}}, {.duration = 2, .onUpdate = [&] { ++calls; }});
    tweens.DelayedCall(0.5f, [&] { ++calls; }, {.owner = owner});
    Frames(1);
    EXPECT_EQ(calls, 2);
    // Destroying the owner ends its tweens silently. Even onKill, which an ordinary Kill fires,
    // must stay quiet, since the count may not rise above 2.
    world.DestroyImmediate(owner);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(shake.IsActive());
    Frames(20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsEndWhereTheirLastPassEnds) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    } cases[] = {{LoopType::Yoyo, 2, 0.f}, {LoopType::Yoyo, 3, 1.f}, {LoopType::Restart, 2, 1.f}};
    for (const Case& c : cases) {
        value = 0;
        int completes = 0;
        Linear(1.f, {.duration = 0.5f, .loops = c.loops, .loopType = c.type, .onComplete = [&] { ++completes; }});
        Frames(4);  // one pass: a yoyo turns at the top, a restart jumps back to the start
        // The boundary frame already counts as the next pass: 0.5 s is the top of a yoyo, where
        // both passes meet, but for a restart it is the start value again.
        EXPECT_FLOAT_EQ(value, c.type == LoopType::Yoyo ? 1.f : 0.f);
        // Stops one frame before the end. Together with the 4 frames above this makes 4 * loops -
        // 1, for example 4 + 3 = 7 of 8 frames for two loops, so the next frame must complete the
        // tween.
        Frames(4 * c.loops - 5);
        EXPECT_EQ(completes, 0);
        Frames(1);
        // A yoyo of 2 comes back to 0 and one of 3 finishes at 1. A restart keeps its 1, because
        // no further pass follows to jump back for.
        EXPECT_FLOAT_EQ(value, c.end) << c.loops << " loops";
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessRepeatingCallFiresEveryWaitUntilKilled) {
    TweenHandle h = tweens.DelayedCall(0.5f, Note("shake"), {.loops = -1});
    Frames(12);
    EXPECT_EQ(log.size(), 3u);
    h.Kill();
    Frames(12);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, FromValueIsReadWhenTheDelayIsOver) {
    bool started = false;
    Linear(10.f, {.duration = 1, .delay = 0.5f, .onStart = [&] { started = true; }});
    Frames(2);
    value = 4;  // written during the delay, as a jump to a start value would
    Frames(2);
    EXPECT_TRUE(started);
    Frames(4);
    // Halfway from 4 to 10 is 7. Had the start been read at creation, when the value was 0, this
    // would be 5.
    EXPECT_FLOAT_EQ(value, 7.f);
}

TEST_F(TweenTest, PauseFreezesTheDelayToo) {
    TweenHandle h = tweens.DelayedCall(0.5f, Note("call"));
    Frames(2);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // A full second passes here, twice the whole wait, yet the 0.25 s counted before the pause is
    // kept and the other 0.25 s still takes two frames after Play.
    Frames(8);
    EXPECT_TRUE(log.empty());
    h.Play();
    Frames(1);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTest, CurveReplacesEaseOverItsOwnTimeRange) {
    // A curve from 0 to 2 over 4 s of curve time: halfway through the tween reads 1.
    Linear(10.f, {.duration = 1, .curve = AnimationCurve::Linear(0, 0, 4, 2)});
    // Half the duration maps to curve time 2 of 4, which reads 1, so the value is already at 10.
    // The linear ease set by the helper would give 5.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 10.f);
}

// The time line in seconds: a runs from 0 to 0.5 with b beside it from 0 to 0.25, the gap lasts
// until 0.75 and its callback fires there, then the second b tween waits until 1 and ends at 1.5.
// The early callback is inserted by absolute time, at 0.125.
TEST_F(TweenTest, SequencePlacesItsItemsOnOneTimeLine) {
    float a = 0, b = 0;
    // Capturing the reference parameter by reference binds to the caller's variable, so the
    // accessors stay valid after this lambda returns. Comparing addresses only picks the name that
    // goes into the log.
    auto to = [&](float& v, float end, float seconds, TweenDef def = {}) {
        def.duration = seconds;
        def.ease = Ease::Linear;
        def.onComplete = Note(std::string(&v == &a ? "a" : "b") + " done");
        return tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, std::move(def));
    };
    bool completed = false;
    Sequence s = tweens.CreateSequence({.onComplete = [&] { completed = true; }});
    s.Append(to(a, 1, 0.5f))
        .Join(to(b, 1, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(Note("gap over"))
        .Append(to(b, 3, 0.5f, {.delay = 0.25f}))
        .InsertCallback(0.125f, Note("early"));
    s.Append(s);  // refused: a sequence never holds itself
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b done"}));
    Frames(4);  // 0.75 s: the gap ends; the second b tween waits out its delay
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b done", "a done", "gap over"}));
    Frames(6);
    EXPECT_FLOAT_EQ(b, 3.f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensMoveOnlyWhatTheyName) {
    Object* o = world.CreateObject("Card");
    o->transform().SetLocalScale({2, 3, 1});
    tweens.ScaleX(o, 4, {.duration = 1, .ease = Ease::Linear});
    tweens.Move(o, {2, 0, 0}, {.duration = 1, .ease = Ease::Linear});
    tweens.Rotate(o, QuatFromZDegrees(90), {.duration = 1, .ease = Ease::Linear});
    Frames(4);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 3.f);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 3.f);
    EXPECT_FLOAT_EQ(o->transform().position().x, 1.f);
    EXPECT_NEAR(o->transform().eulerAngles().z, 45.f, 1e-3f);
    // No def named a target, so the count of 3 shows that object tweens are tagged with the object
    // they move.
    EXPECT_EQ(tweens.KillTarget(TweenTarget::Of(o)), 3);
}

TEST_F(TweenTest, ShakesAndPunchesStayWithinReachAndComeBackToRest) {
    Object* o = world.CreateObject("Alert");
    o->transform().SetLocalPosition({1, 1, 0});
    Transform& t = o->transform();
    struct Case {
        const char* name;
        std::function<TweenHandle(const ShakeDef&, TweenDef)> start;
        std::function<Vec3()> read;
    } shakes[] = {
        {"position", [&](const ShakeDef& s, TweenDef d) { return tweens.ShakePosition(o, s, d); }, [&] { return t.localPosition(); }},
        {"scale", [&](const ShakeDef& s, TweenDef d) { return tweens.ShakeScale(o, s, d); }, [&] { return t.localScale(); }},
    };
    for (const Case& c : shakes) {
        Vec3 rest = c.read();
        float reach = 0;
        c.start({.strength = {0.5f, 0.25f, 0}, .vibrato = 10, .randomness = 90}, {.duration = 1});
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            Vec3 offset = c.read() - rest;
            EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f) << c.name;
            EXPECT_LE(std::abs(offset.y), 0.25f + 1e-5f) << c.name;
            reach = std::max(reach, std::abs(offset.x) + std::abs(offset.y));
        }
        EXPECT_GT(reach, 0.05f) << c.name;
        EXPECT_NEAR(glm::length(c.read() - rest), 0.f, 1e-5f) << c.name;
    }
    tweens.PunchRotation(o, {.punch = {0, 0, 20}}, {.duration = 0.5f, .ease = Ease::Linear});
    Frames(1);
    EXPECT_GT(o->transform().localEulerAngles().z, 1.f);
    Frames(3);
    // The angle may come back just under 360 instead of just below 0. Adding 180, wrapping and
    // subtracting again turns 359.9999 into -0.0001, so both sides of rest pass.
    EXPECT_NEAR(std::fmod(o->transform().localEulerAngles().z + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
}

TEST_F(TweenTest, ShakesLeaveTheGameRandomSequenceAlone) {
    Random::InitState(7);
    float expected = Random::value();
    Random::InitState(7);
    tweens.ShakePosition(world.CreateObject("Badge"), {}, {.duration = 1});
    // Same seed, same first draw: the values would differ if making the shake had taken a number
    // from this generator. No frame runs, so the check covers creation alone.
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(TweenTest, InvalidSettingsLogAndMakeNothing) {
    Log::SetCapture(true);
    // The last entry is refused for its combination: -1 loops is fine for a call with a wait above
    // zero, but passes of no length repeated without end give time nothing to advance through.
    TweenDef bad[] = {{.duration = -1}, {.delay = -0.5f}, {.loops = 0}, {.duration = 0, .loops = -1}};
    for (const TweenDef& def : bad) {
        EXPECT_FALSE(Linear(1, def).IsActive());
        EXPECT_NE(Log::TakeCaptured().find("Tween"), std::string::npos);
    }
    EXPECT_FALSE(tweens.To<float>(nullptr, [](float) {}, 1.f).IsActive());
    EXPECT_FALSE(tweens.Move(nullptr, {1, 1, 1}, {.duration = 1}).IsActive());
    EXPECT_FALSE(tweens.DelayedCall(-1, [] {}).IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Log::SetCapture(false);
}

TEST_F(TweenTest, AFailingCallbackKillsOnlyItsOwnTween) {
    Log::SetCapture(true);
    tweens.DelayedCall(0, [] { throw std::runtime_error("boom"); });
    TweenHandle fine = Linear(1, {.duration = 1});
    Frames(1);
    EXPECT_NE(Log::TakeCaptured().find("boom"), std::string::npos);
    EXPECT_TRUE(fine.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Log::SetCapture(false);
}

TEST_F(TweenTest, CapacityIsRoomNotALimit) {
    tweens.Configure({.tweenCapacity = 300, .sequenceCapacity = 125});
    std::vector<TweenHandle> made;
    // 500 calls exceed the configured room of 300, so earlier handles have to stay valid past that
    // number. The 1 s wait keeps them all pending through the frame below.
    for (int i = 0; i < 500; ++i) made.push_back(tweens.DelayedCall(1, [] {}));
    EXPECT_EQ(tweens.ActiveCount(), 500);
    Frames(1);
    for (const TweenHandle& h : made) EXPECT_TRUE(h.IsActive());
}

}  // namespace
