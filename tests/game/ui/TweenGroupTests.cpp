/*
 * Builds small canvases from JSON and checks how tween groups are loaded, timed, linked and
 * completed. BuildCanvas wraps a test's children in a 1600×1000 canvas; the test then looks a
 * group up by name, plays it and advances the world by frames or seconds. Loading already derives
 * step names and turns size kinds into distances, so those are checked without playing. Completion
 * arrives through a callback while the world runs, so nothing is reported until time is advanced.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenGroup.h"
#include "tests/game/ui/UiWorld.h"

using engine::Object;

namespace {

/// A canvas 1600×1000 units with the children given (a JSON array).
Object* BuildCanvas(UiWorld& w, const std::string& children) {
    // Capture is on before the build, so that a rejected canvas comes back as null with its reason
    // readable through TakeCaptured.
    engine::Log::SetCapture(true);
    Object* o = w.world->BuildFromJson(
        engine::Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "RectTransform", "sizeDelta": [1600, 1000]}], "children": )" + children + "}"),
        "test.json");
    return o;
}

float Alpha(Object* canvas, const std::string& path) { return canvas->FindChild(path)->GetComponent<engine::Image>()->color.a; }

// Four dots start invisible and fade in linearly over 0.5 s each, with 0.1 s between starts. No
// step asks for the group's globalDelay, so its 7 s must not appear in any start; if it did, the
// test's 60 frames would run out before the group completed.
std::string StaggeredDots(const char* direction) {
    std::string steps, dots;
    for (int i = 0; i < 4; ++i) {
        std::string n = "Dot" + std::to_string(i);
        dots += std::string(i ? "," : "") + R"({"name": ")" + n + R"(", "components": [{"type": "Image", "color": [1,1,1,0]}]})";
        steps += std::string(i ? "," : "") + R"({"target": "Dots/)" + n +
                 R"(", "type": "ImageAlpha", "usesStaggeredDelay": true, "duration": 0.5,
                     "usesStart": true, "startFloat": 0, "endFloat": 1, "ease": "Linear"})";
    }
    return R"([{"name": "Dots", "components": [{"type": "TweenGroup", "groupName": "In", "staggeredDelay": 0.1,
        "globalDelay": 7, "staggeredDelayDirection": ")" + std::string(direction) + R"(", "tweenDatas": [)" + steps +
           "]}], \"children\": [" + dots + "]}]";
}

}  // namespace

struct StaggerCase {
    const char* direction;
    float starts[4];
};

class StaggerTest : public ::testing::TestWithParam<StaggerCase> {};

TEST_P(StaggerTest, StepsStartByTheirPlaceAndTheGroupEndsAfterTheLastOne) {
    UiWorld w;
    Object* canvas = BuildCanvas(w, StaggeredDots(GetParam().direction));
    ASSERT_NE(canvas, nullptr) << engine::Log::TakeCaptured();
    TweenGroup* group = TweenGroup::GetTweenDatas(canvas->FindChild("Dots"), "In");
    ASSERT_NE(group, nullptr);
    // The delay follows from the step's index and the count: Down gives i · 0.1, Up gives (3 - i)
    // · 0.1, so dot 0 waits 0.3 s.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(group->tweenDatas[i].GetDelay(i, 4), GetParam().starts[i]) << i;
    EXPECT_FLOAT_EQ(UiManager::GetTweenGroupDuration(group), 0.5f) << "hiding counts no stagger";

    // t grows only after the frame has run, so the callback records the time at which its frame
    // began. That is why the end time below is allowed to be more than one frame off.
    float completedAt = -1, t = 0;
    TweenGroup::ProcessTweenGroup(group, [&] { completedAt = t; }, true);
    for (int f = 0; f < 60 && completedAt < 0; ++f) {
        w.Frames(1);
        t += UiWorld::kFrame;
        if (f != 8) continue;  // 0.15 s in: only the steps due by then have moved
        // Any alpha above 0 means the step has begun: going Down those are dots 0 and 1, going Up
        // dots 2 and 3.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Alpha(canvas, "Dots/Dot" + std::to_string(i)) > 0, GetParam().starts[i] < 0.15f) << i;
        }
    }
    // The last start at 0.3 s plus its 0.5 s fade gives 0.8 s.
    EXPECT_NEAR(completedAt, 0.8f, 1.5f * UiWorld::kFrame);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Alpha(canvas, "Dots/Dot" + std::to_string(i)), 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, StaggerTest,
                         ::testing::Values(StaggerCase{"Down", {0, 0.1f, 0.2f, 0.3f}}, StaggerCase{"Up", {0.3f, 0.2f, 0.1f, 0}}));

// The first step ends at 0.2 + 0.3 = 0.5 s and the second at 0.4 s, so the group must still be
// running at 0.48 s and be done by 0.52 s. The NotSet step moves nothing but still takes part in
// the timing.
TEST(TweenGroup, UnstaggeredGroupEndsAtItsLongestStep) {
    UiWorld w;
    Object* canvas = BuildCanvas(w, R"([{"name": "A", "components": [{"type": "Image"}, {"type": "TweenGroup", "groupName": "G",
        "tweenDatas": [{"target": "A", "type": "ImageAlpha", "delay": 0.2, "duration": 0.3, "endFloat": 0},
                       {"target": "A", "type": "NotSet", "delay": 0, "duration": 0.4}]}]}])");
    ASSERT_NE(canvas, nullptr) << engine::Log::TakeCaptured();
    bool done = false;
    ASSERT_TRUE(TweenGroup::Play(canvas->FindChild("A"), "G", [&] { done = true; }));
    w.Seconds(0.48f);
    EXPECT_FALSE(done);
    w.Seconds(0.04f);
    EXPECT_TRUE(done);
}

struct DistanceCase {
    const char* anchor;  // anchorMin = anchorMax
    float scale;
    const char* type;
    const char* kind;
    float expected;
};

class DistanceTest : public ::testing::TestWithParam<DistanceCase> {};

// The distance is fixed at load, so endFloat is read without playing the group, and its minus
// comes from endFloatTypeSign.
TEST_P(DistanceTest, SizeKindsBecomeTheDistanceThatLeavesTheCanvas) {
    const DistanceCase& c = GetParam();
    UiWorld w;
    Object* canvas = BuildCanvas(w, R"([{"name": "Panel", "scale": )" + std::to_string(c.scale) +
                                        R"(, "components": [{"type": "RectTransform", "anchorMin": )" + c.anchor +
                                        R"(, "anchorMax": )" + c.anchor + R"(, "sizeDelta": [300, 200]},
        {"type": "TweenGroup", "groupName": "Out", "tweenDatas": [{"target": "Panel", "type": ")" + c.type +
                                        R"(", "duration": 0.3, "endFloatType": ")" + c.kind +
                                        R"(", "endFloatTypeSign": "Negative"}]}]}])");
    ASSERT_NE(canvas, nullptr) << engine::Log::TakeCaptured();
    TweenGroup* group = TweenGroup::GetTweenDatas(canvas->FindChild("Panel"), "Out");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->tweenDatas[0].endFloat, c.expected);
}

// A centred panel has to travel half the canvas plus half itself: (200 + 1000) / 2 = 600 in
// height. One anchored at an edge needs only its own scaled size: 200 · 2 = 400 in height or 300 ·
// 2 = 600 in width.
INSTANTIATE_TEST_SUITE_P(
    Anchors, DistanceTest,
    ::testing::Values(DistanceCase{"[0.5, 0.5]", 1, "AnchoredPositionY", "RectTransformHeight", -600},
                      DistanceCase{"[0.5, 0.5]", 2, "AnchoredPositionY", "RectTransformHeight", -600},  // y ignores scale
                      DistanceCase{"[0.5, 0]", 2, "AnchoredPositionY", "RectTransformHeight", -400},
                      DistanceCase{"[0.5, 0.5]", 2, "AnchoredPositionX", "RectTransformWidth", -1100},  // (300·2 + 1600)/2
                      DistanceCase{"[0, 0.5]", 2, "AnchoredPositionX", "RectTransformWidth", -600},
                      DistanceCase{"[0.5, 0.5]", 1, "AnchoredPositionX", "RectTransformHeight", 0}));  // wrong axis: as authored

TEST(TweenGroup, StepNamesAreDerivedAndALinkedGroupCutsTheSameStepOff) {
    UiWorld w;
    Object* canvas = BuildCanvas(w, R"([{"name": "Panel", "components": [{"type": "RectTransform"},
        {"type": "TweenGroup", "groupName": "Out", "linkedTweenGroup": "In", "tweenDatas": [
            {"target": "Panel", "type": "AnchoredPositionY", "duration": 1, "endFloat": -500, "ease": "Linear"}]},
        {"type": "TweenGroup", "groupName": "In", "linkedTweenGroup": "Out", "tweenDatas": [
            {"target": "Panel", "type": "AnchoredPositionY", "duration": 0.2, "endFloat": 0, "ease": "Linear"}]}]}])");
    ASSERT_NE(canvas, nullptr) << engine::Log::TakeCaptured();
    Object* panel = canvas->FindChild("Panel");
    TweenGroup* out = TweenGroup::GetTweenDatas(panel, "Out");
    EXPECT_EQ(out->tweenDatas[0].name, "Panel AnchoredPositionY");
    TweenGroup::Play(panel, "Out", {});
    // Halfway through its one second the slide-out is still active, so there is something for the
    // linked group to stop.
    w.Seconds(0.5f);
    ASSERT_TRUE(out->tweenDatas[0].tween.IsActive());
    TweenGroup::Play(panel, "In", {});
    EXPECT_FALSE(out->tweenDatas[0].tween.IsActive()) << "the slide-out stops before the slide-in starts";
    // The slide-in needs 0.2 s and has finished by now. A slide-out left running would be near
    // -400 at this point and would pull the panel away from 0.
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->anchoredPosition.y, 0);
}

// The three candidates differ so that a failure shows which was used: (5, 5) is the untouched
// position, (100, 100) the group's start and (30, 40) the step's own. No frame runs, so the value
// must be applied inside Play.
TEST(TweenGroup, AStartValueIsTakenAtPlayEvenBeforeALongDelay) {
    UiWorld w;
    Object* canvas = BuildCanvas(w, R"([{"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [5, 5]},
        {"type": "TweenGroup", "groupName": "G", "globalStartVector2": [100, 100], "tweenDatas": [
            {"target": "A", "type": "AnchoredPosition", "delay": 5, "duration": 1, "usesGlobalStartVector2": true,
             "startVector2": [30, 40], "endVector2": [0, 0]}]}]}])");
    ASSERT_NE(canvas, nullptr) << engine::Log::TakeCaptured();
    TweenGroup::Play(canvas->FindChild("A"), "G", {});
    EXPECT_EQ(canvas->FindChild("A")->GetComponent<engine::RectTransform>()->anchoredPosition, engine::Vec2(30, 40))
        << "the step's own start, not the group's";
}

TEST(TweenGroup, ASizeDistanceWithoutItsSignIsRejectedAtLoad) {
    UiWorld w;
    Object* canvas = BuildCanvas(w, R"([{"name": "A", "components": [{"type": "RectTransform"},
        {"type": "TweenGroup", "groupName": "G", "tweenDatas": [
            {"target": "A", "type": "AnchoredPositionY", "duration": 1, "endFloatType": "RectTransformHeight"}]}]}])");
    // The whole canvas is refused, not just the faulty step, and the log names the missing field.
    EXPECT_EQ(canvas, nullptr);
    EXPECT_NE(engine::Log::TakeCaptured().find("endFloatTypeSign"), std::string::npos);
}

TEST(TweenGroup, AMissingGroupCompletesOnTheNextTick) {
    UiWorld w;
    bool done = false;
    // Play reports the missing group by returning false, yet still calls back one tick later, so a
    // caller that chains on completion is never left waiting.
    EXPECT_FALSE(TweenGroup::Play(w.root, "No Such Group", [&] { done = true; }));
    EXPECT_FALSE(done) << "never inside the call";
    w.Frames(1);
    EXPECT_TRUE(done);
}
