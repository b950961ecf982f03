// Canvas scaling, rect transforms, images, masks, layout groups and fitters, drawn offscreen.
#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace uitest;

namespace {

// The expected scales follow (width / 1920)^(1 - match) * (height / 1080)^match. At 2344x1080 with
// match 0.5 that is sqrt(1.2208) = 1.1049, which the 1e-4 tolerance tells apart from the plain
// average of 1.1104. The root rect is the screen size divided by the scale.
TEST_F(UiTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        Vec2 rootSize;
    } cases[] = {
        {{1280, 720}, 0, 2.f / 3, {1920, 1080}},
        {{1280, 720}, 1, 2.f / 3, {1920, 1080}},
        {{2344, 1080}, 0, 2344.f / 1920, {1920, 1080 * 1920.f / 2344}},
        {{2344, 1080}, 1, 1, {2344, 1080}},
        {{2344, 1080}, 0.5f, std::sqrt(2344.f / 1920), Vec2(2344, 1080) / std::sqrt(2344.f / 1920)},
    };
    Object* root = BuildCanvas(R"([{"name": "Corner", "components": [{"type": "RectTransform",
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}]}])");
    auto* canvas = root->GetComponent<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        render->UseOffscreen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        canvas->matchWidthOrHeight = c.match;
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        Vec2 size = root->GetComponent<RectTransform>()->rectSize();
        EXPECT_NEAR(size.x, c.rootSize.x, 0.05);
        EXPECT_NEAR(size.y, c.rootSize.y, 0.05);
        // A top-right anchored element stays in the screen's top-right corner, in pixels.
        Vec3 corners[4];
        // The checks in these tests fix the corner order: index 2 is the top-right, 3 the
        // top-left, and 0 lies on the left side. For a screen canvas the coordinates are pixels.
        root->FindChild("Corner")->GetComponent<RectTransform>()->GetWorldCorners(corners);
        EXPECT_NEAR(corners[2].x, c.screen.x, 0.05);
        EXPECT_NEAR(corners[2].y, c.screen.y, 0.05);
        EXPECT_NEAR(corners[0].x, c.screen.x - 100 * c.scale, 0.05);
    }
}

TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndSize) {
    Object* root = BuildCanvas(R"([{"name": "Panel", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [-100, -200], "anchoredPosition": [10, 20]}],
        "children": [{"name": "Child", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [50, 50]}]}]}])");
    Frame();
    auto* panel = root->FindChild("Panel")->GetComponent<RectTransform>();
    auto expectNear = [](Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-2);
        EXPECT_NEAR(got.y, want.y, 1e-2);
    };
    // Stretched anchors add sizeDelta to the span between them: half of 1920 less 100 is 860, and
    // 1080 less 200 is 880. The position is counted from the parent's centre, so the middle of the
    // span lies at -960 + 480, before the offset of 10.
    expectNear(panel->rectSize(), {860, 880});
    expectNear(Vec2(panel->transform().localPosition()), {-960 + 480 + 10, 20});
    // The anchors stay as they are, so the requested 300 is stored as its difference from the 960
    // span, which makes sizeDelta.x -660.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(panel->sizeDelta.x, 300 - 960, 1e-2);
    // The child's position already uses the new width, half of 300, with no frame in between.
    auto* child = root->FindChild("Panel/Child")->GetComponent<RectTransform>();
    expectNear(Vec2(child->transform().localPosition()), {-150, 440});  // its parent's top-left
    panel->SetAnchoredPositionY(-20);
    Vec3 corners[4];
    child->GetWorldCorners(corners);
    // Height above the bottom of the screen in canvas units: 540 to the centre, -20 for the panel,
    // +440 to its top, 960 in all, then converted to pixels.
    EXPECT_NEAR(corners[3].y, (540 - 20 + 440) / kUnitsPerPixel, 1e-3);
}

TEST_F(UiTest, ImagesDrawTintedAndFilled) {
    BuildCanvas(R"([
      {"name": "Plain", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 0], "sizeDelta": [300, 300]},
                                      {"type": "Image", "color": "#FF0000"}]},
      {"name": "Half", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [300, 300]},
                                     {"type": "Image", "sprite": "sprites/icons.json#blue", "imageType": "Filled",
                                      "fillMethod": "Horizontal", "fillOrigin": "Left", "fillAmount": 0.5}]},
      {"name": "Clock", "components": [{"type": "RectTransform", "anchoredPosition": [600, 0], "sizeDelta": [300, 300]},
                                      {"type": "Image", "color": "#00FF00", "imageType": "Filled",
                                       "fillOrigin": "Top", "fillAmount": 0.25}]}])");
    // PixelAt has to come first: it draws a frame, while PixelOfFrame reads the one already drawn.
    ExpectRgb(PixelAt({-600, 0}), 255, 0, 0);
    ExpectRgb(PixelOfFrame({-70, 100}), 0, 0, 255);  // the left half of the blue sprite
    ExpectRgb(PixelOfFrame({70, 100}), 0, 0, 0);
    // Clock names no fillMethod and gets a radial fill: 0.25 covers only the quadrant above and to
    // the right of the centre.
    ExpectRgb(PixelOfFrame({600 + 70, 70}), 0, 255, 0);  // a quarter clockwise from the top
    ExpectRgb(PixelOfFrame({600 - 70, 70}), 0, 0, 0);
    ExpectRgb(PixelOfFrame({600 + 70, -70}), 0, 0, 0);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    BuildCanvas(R"([{"name": "Group", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}],
        "children": [{"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 0.5},
            {"type": "Image", "color": "#FFFFFF"}, {"type": "RectTransform", "sizeDelta": [300, 300]}]}]}])");
    // 0.5 * 0.5 leaves a quarter of white over black, and 255 * 0.25 rounds to 64. Inner lists its
    // RectTransform last, so the order of components in the JSON does not matter here.
    ExpectRgb(PixelAt({0, 0}), 64, 64, 64);
}

TEST_F(UiTest, MaskClipsItsChildrenToItsShape) {
    BuildCanvas(R"([{"name": "Highlight Mask", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]},
        {"type": "Image", "sprite": "sprites/icons.json#disc"}, {"type": "Mask", "showMaskGraphic": false}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [900, 900]},
            {"type": "Image", "color": "#FFFF00"}]}]}])");
    ExpectRgb(PixelAt({0, 0}), 255, 255, 0);
    ExpectRgb(PixelOfFrame({250, 0}), 255, 255, 0);
    // This point is about 354 units from the centre, beyond the disc's radius of 300. The next
    // one, at 400, is still within the 900-wide child, so only the mask can hide it.
    ExpectRgb(PixelOfFrame({250, 250}), 0, 0, 0);  // inside the square, outside the disc
    ExpectRgb(PixelOfFrame({400, 0}), 0, 0, 0);
    EXPECT_EQ(ui->Raycast(Screen({250, 250}))->name, "Highlight Mask");  // its own rect, not the clipped child
    EXPECT_EQ(ui->Raycast(Screen({0, 0}))->name, "Fill");
}

// The fitter replaces the width of 800 with the preferred one, and with force-expand off the
// children keep their own 100, so the row comes out at 360.
constexpr const char* kRow = R"([{"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [800, 200]},
    {"type": "HorizontalLayoutGroup", "spacing": 20, "childForceExpandWidth": false, "childForceExpandHeight": false,
     "childAlignment": "MiddleCenter", "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0}},
    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
    "children": [
      {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "color": "#FF0000"}]},
      {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "color": "#00FF00"}]},
      {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "color": "#0000FF"}]}]}])";

TEST_F(UiTest, HorizontalLayoutPlacesChildrenAndTheFitterSizesTheRow) {
    Object* root = BuildCanvas(kRow);
    Draw();
    Object* row = root->FindChild("Row");
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->rectSize().x, 10 + 100 + 20 + 100 + 20 + 100 + 10);
    ExpectRgb(PixelOfFrame({-120, 0}), 255, 0, 0);
    ExpectRgb(PixelOfFrame({0, 0}), 0, 255, 0);
    ExpectRgb(PixelOfFrame({120, 0}), 0, 0, 255);
    // A spacing change and a hidden child take effect at the immediate rebuild, mid-frame.
    auto* group = row->GetComponent<HorizontalLayoutGroup>();
    group->spacing = 50;
    row->FindChild("B")->SetActive(false);
    RebuildLayoutImmediate(*row);
    // The hidden child gives up both its width and its spacing, so a single gap of 50 remains and
    // the row is 270 wide.
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->rectSize().x, 10 + 100 + 50 + 100 + 10);
    Vec3 corners[4];
    row->FindChild("C")->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Converts pixels back to canvas units from the centre: C starts at -135 + 10 + 100 + 50 = 25.
    EXPECT_NEAR((corners[0].x - kWidth / 2.f) * kUnitsPerPixel, 25, 1e-3);
    // Disabled, the group lets its children be moved freely.
    group->SetEnabled(false);
    row->FindChild("C")->GetComponent<RectTransform>()->SetAnchoredPosition({500, -300});
    // An enabled group would put C back in its place during this frame.
    Frame();
    EXPECT_EQ(row->FindChild("C")->GetComponent<RectTransform>()->anchoredPosition, Vec2(500, -300));
}

TEST_F(UiTest, GridPlacesCellsRowByRow) {
    Object* root = BuildCanvas(R"([{"name": "Grid", "components": [{"type": "RectTransform", "sizeDelta": [500, 500]},
        {"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 20], "constraint": "FixedColumnCount",
         "constraintCount": 3}], "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}]}])");
    for (auto* child : root->FindChild("Grid")->children()) child->AddComponent<RectTransform>();
    Frame();
    auto topLeft = [&](const char* name) {
        Vec3 c[4];
        root->FindChild(std::string("Grid/") + name)->GetComponent<RectTransform>()->GetWorldCorners(c);
        // The corner is in pixels from the bottom-left of the screen; moving the origin to the
        // centre and scaling gives the units used in the JSON.
        return (Vec2(c[3]) - Vec2(kWidth, kHeight) * 0.5f) * kUnitsPerPixel;
    };
    EXPECT_NEAR(topLeft("0").x, -250, 1e-2);
    EXPECT_NEAR(topLeft("0").y, 250, 1e-2);
    EXPECT_NEAR(topLeft("2").x, -250 + 220, 1e-2);
    // A fourth cell would fit into the width of 500 (4 * 100 + 3 * 10 = 430), so it is the
    // constraint of 3 that wraps this one to the first column. Rows step by 50 + 20 = 70.
    EXPECT_NEAR(topLeft("3").x, -250, 1e-2);
    EXPECT_NEAR(topLeft("3").y, 250 - 70, 1e-2);
}

TEST_F(UiTest, WorldSpaceCanvasDrawsWithItsCameraAmongSprites) {
    Build(R"({"name": "Arena", "children": [
      {"name": "Backdrop", "scale": 4, "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
          "color": "#0000FF", "sortingOrder": 0}]},
      {"name": "Title", "scale": 0.01, "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
          {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "color": "#FFFFFF"}]}]})");
    // The camera shows 10 units of height on 180 pixels: the 2-unit title covers the centre.
    ExpectRgb(PixelAt({0, 0}), 255, 255, 255);
    // 150 of 1080 canvas units is about 1.39 world units up: past the title's half height of 1,
    // but still on the backdrop.
    ExpectRgb(PixelOfFrame({0, 150}), 0, 0, 255);
    // Canvas and sprites share one sorting order, so -1 drops the title behind the backdrop's 0.
    // PixelAt then draws anew, without a separate Frame call.
    world.Find("Arena/Title")->GetComponent<Canvas>()->sortingOrder = -1;
    ExpectRgb(PixelAt({0, 0}), 0, 0, 255);
}

}  // namespace
