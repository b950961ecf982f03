/*
 * Exercises single widgets outside their real screens: each test builds a small object from inline
 * JSON in a UiWorld, drives the component directly and reads the result off the object. Time
 * passes only when a test steps frames, so the dots and the button's return are checked after a
 * known number of them. The hue shift and the mirroring are checked straight after the call, with
 * no frame between.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/Dotdotdot.h"
#include "game/ui/SinglePlayerSkrimInputButton.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/UIText.h"
#include "tests/game/ui/UiWorld.h"

using engine::Object;

namespace {
// Log output is captured so that a refused build prints its reason in the failure message. The
// check is an EXPECT because the function returns a value, which gtest's ASSERT macros do not
// allow.
Object* Build(UiWorld& w, const std::string& json) {
    engine::Log::SetCapture(true);
    Object* o = w.world->BuildFromJson(engine::Json::parse(json), "test.json");
    EXPECT_NE(o, nullptr) << engine::Log::TakeCaptured();
    return o;
}
}  // namespace

TEST(Dotdotdot, CentredDotsGrowOnBothSidesThenStartOver) {
    UiWorld w;
    Object* o = Build(w, R"({"name": "Label", "components": [{"type": "Text", "text": "Exporting"},
        {"type": "Dotdotdot", "timeBetweenDots": 0.1, "useCenteredText": true}]})");
    auto* text = o->GetComponent<engine::Text>();
    std::vector<std::string> seen;
    // Records the text only when it changes. At 0.1 s a dot is due about every 6 frames, so four
    // changes fit well within 40, and the limit ends the loop if the dots stop.
    for (int f = 0; f < 40 && seen.size() < 4; ++f) {
        std::string before = text->text;
        w.Frames(1);
        if (text->text != before) seen.push_back(text->text);
    }
    // Each dot on the right is matched by a space on the left, which keeps the word in place when
    // centred; the fourth change drops both.
    EXPECT_EQ(seen, (std::vector<std::string>{" Exporting.", "  Exporting..", "   Exporting...", "Exporting"}));
}

TEST(UIText, ATransparentTextEndsOpaqueAfterAHueShift) {
    UiWorld w;
    Object* o = Build(w, R"({"name": "Label", "components": [{"type": "Text", "color": [1, 0, 0, 0]}, {"type": "UIText"}]})");
    auto* text = o->GetComponent<engine::Text>();
    // The sign matters: -120 takes (1, 0, 0) to (0, 1, 0). Alpha starts at 0 and must end at 1.
    o->GetComponent<UIText>()->DoHueShift(-120);  // red turns a third of the way round, to green
    EXPECT_NEAR(text->color.g, 1, 1e-4);
    EXPECT_NEAR(text->color.r, 0, 1e-4);
    EXPECT_FLOAT_EQ(text->color.a, 1);
}

TEST(SkrimButton, ALockedPressDoesNothingButItsReleaseStillComesBack) {
    UiWorld w;
    Object* o = Build(w, R"({"name": "Button", "components": [{"type": "Image"}, {"type": "SkrimButton", "interactable": false}],
        "children": [{"name": "Parts", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Disable", "components": [{"type": "Image"}]}]}]})");
    auto* button = o->GetComponent<SkrimButton>();
    EXPECT_TRUE(o->FindChild("Parts/Disable")->activeSelf()) << "a locked button shows its disabled look";
    // Shrinks the parts by hand, since the locked press will not; without this the scale would be
    // 1 already and the release would prove nothing.
    o->FindChild("Parts")->transform().SetLocalScale(engine::Vec3(0.5f));
    button->OnPointerDown({});
    EXPECT_FALSE(button->isPointerDown);
    button->OnPointerUp({});
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(o->FindChild("Parts")->transform().localScale().x, 1) << "OnUp ran";
    button->SetInteractable(true);
    EXPECT_FALSE(o->FindChild("Parts/Disable")->activeSelf());
}

struct FacingCase {
    const char* name;
    bool iconMirrored;  // two-player look
    bool baseMirrored;  // one-player look
};

class Facing : public ::testing::TestWithParam<FacingCase> {};

// A mirrored part has a negative x scale. Both facing functions run on the same object, one judged
// by its Icon and the other by its Base, and in the four cases exactly one of the two is mirrored.
// A name ending in 2 swaps which one.
TEST_P(Facing, FightButtonsMirrorByTheirName) {
    UiWorld w;
    Object* o = Build(w, std::string(R"({"name": ")") + GetParam().name + R"(", "children": [{"name": "Input Parts", "children": [
        {"name": "Icon"}, {"name": "Base"}]}]})");
    SkrimInputButton::SetIconFacing(*o);
    SinglePlayerSkrimInputButton::SetBaseFacing(*o);
    EXPECT_EQ(o->FindChild("Input Parts/Icon")->transform().localScale().x < 0, GetParam().iconMirrored);
    EXPECT_EQ(o->FindChild("Input Parts/Base")->transform().localScale().x < 0, GetParam().baseMirrored);
}

INSTANTIATE_TEST_SUITE_P(Names, Facing,
                         ::testing::Values(FacingCase{"Offense Button", false, true}, FacingCase{"Defense Button", true, false},
                                           FacingCase{"Offense Button 2", true, false},
                                           FacingCase{"Defense Button 2", false, true}));
