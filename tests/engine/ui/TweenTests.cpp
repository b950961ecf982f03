// Tween shortcuts for UI and sprite values, on the tween system's clocks.
#include "UiFixture.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using namespace uitest;

namespace {

// Adds the tween system and a panel that carries one component for each kind of UI tween, with two
// children of 100 units for its layout group to place.
class UiTweenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.AddSystem<TweenSystem>();
        root = BuildCanvas(R"([{"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
            {"type": "CanvasGroup"}, {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"},
            {"type": "HorizontalLayoutGroup", "childForceExpandWidth": false}],
            "children": [{"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]},
                         {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]}]}])");
        panel = root->FindChild("Panel");
        // Runs a first frame, so the tests start from a panel that has been through the world's
        // update.
        Frame();
    }
    void Seconds(float s) {
        // Rounds to the nearest whole frame, as plain truncation could lose one when the product
        // falls just short: 0.25 s gives 15 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Frame();
    }
    Object* root = nullptr;
    Object* panel = nullptr;
};

TEST_F(UiTweenTest, UiValuesMoveOnUnscaledTimeByDefault) {
    world.time().timeScale = 0;  // paused: UI tweens still move
    auto* group = panel->GetComponent<CanvasGroup>();
    auto* image = panel->GetComponent<Image>();
    auto* rect = panel->GetComponent<RectTransform>();
    TweenAlpha(group, 0, {.duration = 1, .ease = Ease::Linear});
    TweenFillAmount(image, 0.2f, {.duration = 1, .ease = Ease::Linear});
    TweenAnchorPosY(rect, 300, {.duration = 1, .ease = Ease::Linear});
    TweenColor(static_cast<Graphic*>(image), Color{1, 0, 0, 1}, {.duration = 1, .ease = Ease::Linear});
    Seconds(0.5f);
    // Thirty of sixty frames are done, so each linear tween is halfway: alpha from 1 to 0 is at
    // 0.5, fill from 1 to 0.2 at 0.6, y from 0 to 300 at 150. The tolerances allow for about a
    // frame of difference.
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    EXPECT_NEAR(image->fillAmount, 0.6f, 0.03f);
    EXPECT_NEAR(rect->anchoredPosition.y, 150, 6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);
    EXPECT_NEAR(image->color.g, 0.5f, 0.03f);
    // Brings the total to 1.1 s, past the duration, so the end values must be hit exactly and not
    // merely approached.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 300);
    // The screen centre is at 90 pixels and 300 units are 50 pixels, so the panel must stand at
    // 140.
    EXPECT_NEAR(panel->transform().position().y, 90 + 300 / kUnitsPerPixel, 1e-3);  // placed at once
}

TEST_F(UiTweenTest, SpacingTweenRelaysTheRowAndDiesWithItsObject) {
    auto* group = panel->GetComponent<HorizontalLayoutGroup>();
    auto* b = panel->FindChild("B")->GetComponent<RectTransform>();
    TweenHandle h = TweenSpacing(group, 100, {.duration = 1, .ease = Ease::Linear});
    Seconds(0.5f);
    // Spacing starts at 0 and is halfway to 100, which puts the centre of B at 200.
    EXPECT_NEAR(b->anchoredPosition.x, 100 + 50 + 50, 4);  // A's width, the spacing, half of B
    world.Destroy(panel);
    Frame();
    // The tween had half its time left, so only the loss of its target can have ended it.
    EXPECT_FALSE(h.IsActive());
}

TEST_F(UiTweenTest, SpriteAlphaKeepsItsColour) {
    Object* o = Build(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
        "color": [0.2, 0.4, 0.6, 1]}]})");
    auto* sprite = o->GetComponent<SpriteRenderer>();
    // Asks for the scaled clock explicitly; time runs at normal speed here, so 15 frames cover
    // half of the 0.5 s.
    TweenAlpha(sprite, 0, {.duration = 0.5f, .ease = Ease::Linear, .clock = TweenClock::Scaled});
    Seconds(0.25f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.04f);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.4f);
    // A null target yields an inactive handle. The cast picks the sprite overload, which a bare
    // nullptr could not do.
    EXPECT_FALSE(TweenAlpha(static_cast<SpriteRenderer*>(nullptr), 0).IsActive());
}

}  // namespace
