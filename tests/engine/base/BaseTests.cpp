/*
 * Pins down the basics that other code builds on: random numbers, curves, easing, JSON records and
 * handles. Random keeps global state, so its tests seed it or set the state before drawing. The
 * JSON tests declare two small nested records and send them through reading, writing and a table
 * of faults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Ease.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"

using namespace engine;

TEST(Random, SeedGivesPinnedSequence) {
    Random::InitState(42);
    // A braced list is evaluated left to right, so the array holds the draws in order.
    uint32_t first[3] = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt()};
    // Golden values (checked against an independent xorshift128 written in Python): changing
    // the algorithm or the seeding rule changes every daily level.
    EXPECT_EQ(first[0], 4076870683u);
    EXPECT_EQ(first[1], 2922739962u);
    EXPECT_EQ(first[2], 1700172395u);
    // Seeding again restarts the sequence, whatever was drawn in between.
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), first[0]);
}

TEST(Random, BoundsInclusiveForFloatsExclusiveForInts) {
    Random::InitState(7);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int r = Random::Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        float f = Random::Range(2.f, 4.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 4.f);
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
    // An empty or reversed range gives its lower argument back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // value() reaches exactly 1 when the low 23 bits are all set.
    Random::SetState({0, 0, 0, 0x7FFFFFu ^ (0x7FFFFFu >> 19)});
    // With the first word 0, xorshift128 makes the next value w ^ (w >> 19). Here w is 0x7FFFF0
    // and w >> 19 is 0xF, so the draw is 0x7FFFFF, with the low 23 bits all set.
    sawTop = Random::value() == 1.f;
    EXPECT_TRUE(sawTop);
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    // Past the last key the curve holds 4; carrying the slope on would give 6.
    EXPECT_FLOAT_EQ(line.Evaluate(3), 4);
    // Flat tangents give the smoothstep shape: 0.5 at the middle, 0.15625 at a quarter.
    AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    // An infinite out tangent makes a step: the first key's value of 1 holds right up to the next
    // key.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutSine, 1.f, 1.f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutBounce, 1.f, 1.f},      {Ease::InBack, 1.f, 1.f},
        {Ease::OutBack, 0.f, 0.f},       {Ease::InExpo, 0.f, 0.f},         {Ease::Linear, 2.f, 1.f},
    };
    // The last case shows that time is clamped to 1. InExpo at 0 must be 0, where the plain
    // formula 2^(10(t - 1)) would leave about 0.001, well outside the tolerance.
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EnumToString(c.ease);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.f);  // overshoots below the start on purpose
    EXPECT_EQ(EnumFromString<Ease>("OutBack"), Ease::OutBack);
    EXPECT_FALSE(EnumFromString<Ease>("Sideways"));
}

namespace {
// Has a string, a float, an enum, a list and an int, so each kind of field can be read and made to
// fail. A key left out keeps the default given here.
struct Limb {
    std::string name;
    float mass = 1;
    Ease ease = Ease::Linear;
    std::vector<Vec2> points;
    int joints = 0;
    // Ties each JSON key to its member. Reading and writing both go by this list, and a key that
    // is not in it is an error.
    static void Fields(FieldList<Limb>& f) {
        f("name", &Limb::name)("mass", &Limb::mass)("ease", &Limb::ease)("points", &Limb::points)("joints", &Limb::joints);
    }
};
struct Rig {
    std::vector<Limb> limbs;
    static void Fields(FieldList<Rig>& f) { f("limbs", &Rig::limbs); }
};
}  // namespace

TEST(Json, RecordsReadWithTheirDeclaredFields) {
    Json j = ParseJson(R"({"limbs":[{"name":"Head","mass":2.5,"ease":"OutBack","points":[[1,2],{"x":3,"y":4}]}]})", "rig.json");
    Rig rig = ReadRecord<Rig>(j, "rig.json");
    ASSERT_EQ(rig.limbs.size(), 1u);
    EXPECT_EQ(rig.limbs[0].name, "Head");
    EXPECT_FLOAT_EQ(rig.limbs[0].mass, 2.5f);
    EXPECT_EQ(rig.limbs[0].ease, Ease::OutBack);
    // The second point was written as an object and the first as an array; a Vec2 accepts both
    // forms.
    EXPECT_EQ(rig.limbs[0].points[1], Vec2(3, 4));
    EXPECT_EQ(WriteValue(rig)["limbs"][0]["ease"], "OutBack");
}

TEST(Json, ErrorsNameFilePathAndExpectation) {
    struct Case {
        const char* json;
        const char* path;
        const char* expected;
    } cases[] = {
        {R"({"limbs":[{"mass":"heavy"}]})", "limbs.0.mass", "expected a number"},
        {R"({"limbs":[{},{"wings":2}]})", "limbs.1.wings", "unknown key"},
        {R"({"limbs":[{"ease":"Wobble"}]})", "limbs.0.ease", "unknown value 'Wobble'"},
        {R"({"limbs":{}})", "limbs", "expected an array"},
        {R"({"limbs":[{"name":5}]})", "limbs.0.name", "expected a string"},
        {R"({"limbs":[{"mass":1e39}]})", "limbs.0.mass", "too large"},
        {R"({"limbs":[{"points":[[0,-1e39]]}]})", "limbs.0.points.0", "too large"},
        {R"({"limbs":[{"joints":3000000000}]})", "limbs.0.joints", "out of range"},
        {R"({"limbs":[{"joints":-3000000000}]})", "limbs.0.joints", "out of range"},
        {R"({"limbs":[{"joints":1.5}]})", "limbs.0.joints", "expected an integer"},
    };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. Likewise 3000000000
    // is beyond a 32-bit int's 2147483647.
    for (const auto& c : cases) {
        try {
            ReadRecord<Rig>(ParseJson(c.json, "rig.json"), "rig.json");
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "rig.json");
            EXPECT_EQ(e.path, c.path);
            EXPECT_NE(e.problem.find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ParseJson("{\"limbs\": [", "broken.json"), ContentError);
    // Well-formed, but beyond what a double holds: a content fault, not an abort.
    EXPECT_THROW(ParseJson("{\"mass\": 1e400}", "huge.json"), ContentError);
}

TEST(Json, IntAndEnumKeyedMapsAreObjectsWithReadableKeys) {
    using Nested = std::map<std::string, std::map<int, std::map<Ease, bool>>>;
    Nested equip{{"Main", {{3, {{Ease::OutBack, true}, {Ease::Linear, false}}}}}};
    Json j = WriteValue(equip);
    // Linear comes out first although OutBack was listed first, because the map sorts its keys.
    // The number 3 becomes the key "3".
    EXPECT_EQ(j.dump(), R"({"Main":{"3":{"Linear":false,"OutBack":true}}})");
    EXPECT_EQ(ReadRecord<Nested>(j, "save"), equip);
    // Keys are checked like values: "x" is no integer, and "Sideways" below is no Ease.
    EXPECT_THROW(ReadRecord<Nested>(ParseJson(R"({"Main":{"x":{}}})", "save"), "save"), ContentError);
    EXPECT_THROW(ReadRecord<Nested>(ParseJson(R"({"Main":{"1":{"Sideways":true}}})", "save"), "save"), ContentError);

    // std::vector<bool> hands out proxies instead of real bools, so it needs a round trip of its
    // own.
    std::map<Ease, std::vector<bool>> unlocks{{Ease::Linear, {true, false, false}}};
    EXPECT_EQ(ReadRecord<decltype(unlocks)>(WriteValue(unlocks), "save"), unlocks);
}

namespace {
struct Thing : Trackable {};
}  // namespace

TEST(Handle, ReadsNullOnceTheTargetIsGoneEvenWhenItsSlotIsReused) {
    auto* a = new Thing;
    Handle<Thing> h(a);
    EXPECT_EQ(h.Get(), a);
    delete a;
    EXPECT_FALSE(h);
    // If the new object gets the old address, a handle that compared addresses alone would come
    // back to life.
    auto* b = new Thing;  // likely takes the freed slot
    EXPECT_FALSE(h);
    EXPECT_EQ(Handle<Thing>(b).Get(), b);
    delete b;
    EXPECT_FALSE(Handle<Thing>());
}
