/*
 * Pins down the edge cases of the shared helpers: ranges, angles, chance, colour, shuffling, keyed
 * lists, child search and frame waits. Most cases are plain input and output pairs. Those that
 * draw random numbers set the seed first, and those on scene objects step a World by hand so that
 * removals and routines take effect.
 */
#include <gtest/gtest.h>

#include "game/core/SerializedDictionary.h"
#include "game/core/Utils.h"
#include "game/core/WaitFor.h"
#include "engine/scene/World.h"

using Quor::Utils;
using namespace engine;

TEST(Utils, RangesWrapAndContain) {
    // Both ends belong to the integer range, so 0 to 4 spans five values: -3 + 5 = 2 and 9 - 5 =
    // 4. A range of one value returns that value, and a reversed one returns the input unchanged.
    struct IntCase {
        int value, start, end, expected;
    } wraps[] = {{-3, 0, 4, 2}, {9, 0, 4, 4}, {4, 0, 4, 4}, {0, 0, 4, 0}, {7, 3, 3, 3}, {5, 4, 3, 5}};
    for (auto c : wraps) EXPECT_EQ(Utils::WrapIntInRange(c.value, c.start, c.end), c.expected) << c.value;
    // Unlike the integer version, the upper end wraps round to the start.
    EXPECT_FLOAT_EQ(Utils::WrapInRange(1, 0, 1), 0);
    EXPECT_FLOAT_EQ(Utils::WrapInRange(-0.25f, 0, 1), 0.75f);
    EXPECT_EQ(Utils::ContainIndexInLength(-1, 5), 4);
    EXPECT_EQ(Utils::ContainIndexInLength(5, 5), 0);
    EXPECT_EQ(Utils::ContainIndexInLength(11, 5), 6);  // one step only
    // The index is divided by count - 1, so 1 of 3 gives 1 / 2. A count of 1 gives 0 instead of
    // dividing by zero.
    EXPECT_FLOAT_EQ(Utils::DivideOneEvenly(2, 3), 1);
    EXPECT_FLOAT_EQ(Utils::DivideOneEvenly(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(Utils::DivideOneEvenly(0, 1), 0);
}

TEST(Utils, AnglesAndFacing) {
    // Measured clockwise from straight up, whereas AngleBetweenTwoPoints measures from the x axis,
    // where straight up is 90.
    EXPECT_FLOAT_EQ(Utils::VectorAngle({-1, 0}), 270);
    EXPECT_FLOAT_EQ(Utils::VectorAngle({1, 0}), 90);
    EXPECT_FLOAT_EQ(Utils::VectorAngle({0, 1}), 0);
    EXPECT_NEAR(Utils::AngleBetweenTwoPoints({1, 1}, {1, 3}), 90, 1e-4);
    EXPECT_EQ(Utils::FacingDependentVector({2, 3}, false), Vec2(-2, 3));
    EXPECT_TRUE(Utils::FacingDependentLessThen(-1, 2, false));   // -2 < -1
    EXPECT_FALSE(Utils::FacingDependentLessThen(-3, 2, false));
    EXPECT_TRUE(Utils::FacingDependentGreaterThen(-3, 2, false, true));
    EXPECT_TRUE(Utils::FacingDependentGreaterThen(1, 2, false, false));
    // The layer number wraps at 32 bits, so 40 tests bit 8.
    EXPECT_TRUE(Utils::IsInLayerMask(40, 1u << 8));
    // The result is an offset from the centre, not a point: (10, 0, 0) is cut to length 2 and the
    // centre is not added back.
    Vec3 limited = Utils::LimitPointByDistanceFromCenter({1, 1, 0}, 0, 2, {11, 1, 0});
    EXPECT_EQ(limited, Vec3(2, 0, 0));
}

TEST(Utils, ChanceAlwaysDrawsOneNumber) {
    // A chance of 0 must still use up one draw, or every later number of a seeded run would shift.
    Random::InitState(3);
    Random::value();
    uint32_t afterOne = Random::NextUInt();
    Random::InitState(3);
    EXPECT_FALSE(Utils::PercentChanceTo(0));
    EXPECT_EQ(Random::NextUInt(), afterOne);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(Utils::PercentChanceTo(100));
}

TEST(Utils, ColorShiftWrapsHueAndDropsAlpha) {
    Color red = Utils::ColorShift({1, 0, 0, 0.5f}, 1, 0, 0);
    EXPECT_NEAR(red.r, 1, 1e-5);
    EXPECT_NEAR(red.g, 0, 1e-5);
    EXPECT_FLOAT_EQ(red.a, 1);
    Color green = Utils::ColorShift({1, 0, 0, 1}, 1.f / 3, 0, 0);
    EXPECT_NEAR(green.g, 1, 1e-5);
    EXPECT_NEAR(green.r, 0, 1e-5);
    // With saturation gone and brightness still full, red turns white, so green rises to 1.
    Color grey = Utils::ColorShift({1, 0, 0, 1}, 0, -1, 0);
    EXPECT_NEAR(grey.g, 1, 1e-5);
}

TEST(Utils, ShuffleIsSeededAndKeepsEveryItem) {
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
    Random::InitState(9);
    Utils::ShuffleList(a);
    Random::InitState(9);
    Utils::ShuffleList(b);
    EXPECT_EQ(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(SerializedDictionary, ReadsPairsUpToTheShorterListLaterKeysWin) {
    ReadContext ctx("ai.json");
    StringIntDictionary d;
    // The third key has no value and is ignored, so "punch" keeps 10.
    d.Read(ParseJson(R"({"keyData": ["punch", "dash", "punch"], "valueData": [10, 20]})", "ai.json"), ctx);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(*d.Find("punch"), 10);
    StringIntDictionary twice;
    twice.Read(ParseJson(R"({"keyData": ["a", "b", "a"], "valueData": [1, 2, 3]})", "ai.json"), ctx);
    EXPECT_EQ(twice.size(), 2u);
    EXPECT_EQ(*twice.Find("a"), 3);
    // A repeated key takes the later value but keeps its first position.
    EXPECT_EQ(twice.Write()["keyData"], Json::array({"a", "b"}));
}

TEST(Utils, ChildrenDestroyedAndDeepSearch) {
    World world;
    Object* root = world.CreateObject("Fighter");
    Object* bones = world.CreateObject("Bones", root);
    world.CreateObject("Right Arm", world.CreateObject("Torso", bones));
    ASSERT_TRUE(Quor::FindDeepChild(root->transform(), "Right Arm"));
    EXPECT_EQ(Quor::FindDeepChild(root->transform(), "Bones/Torso"), &bones->FindChild("Torso")->transform());
    EXPECT_FALSE(Quor::FindDeepChild(root->transform(), "Left Arm"));
    Utils::DestroyAllChildrenOfTransform(root->transform());
    world.Frame(0.016f);
    EXPECT_EQ(root->transform().childCount(), 0u);
    EXPECT_EQ(world.objectCount(), 1u);

    std::vector<uint64_t> frames;
    // The list is passed as a parameter, not captured: the temporary lambda is gone once the call
    // returns, while the routine runs on and would be left with dangling captures.
    world.StartRoutine(root, [](std::vector<uint64_t>& out) -> Routine {
        co_await Quor::WaitFor::Frames(0);
        out.push_back(Time::frameCount());
        co_await Quor::WaitFor::Frames(2);
        out.push_back(Time::frameCount());
    }(frames));
    for (int i = 0; i < 4; ++i) world.Frame(0.016f);
    // The routine starts after frame 1. A wait of 0 still lasts until the next frame, 2, and two
    // more lead to 4.
    EXPECT_EQ(frames, (std::vector<uint64_t>{2, 4}));
}
