// World sprites: sorting layers, order in layer, sorting groups, tint, alpha, flip, masks.
#include "RenderFixture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"

using namespace engine;
using namespace rendertest;

namespace {

// Three overlapping unit squares scaled to 4 units, each a pure colour, all covering the origin.
constexpr const char* kStack = R"({"name": "Stack", "children": [
  {"name": "Red", "scale": 4, "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
      "color": "#FF0000", "sortingOrder": 5}]},
  {"name": "Green", "scale": 4, "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
      "color": "#00FF00", "sortingOrder": 0}]},
  {"name": "Blue", "scale": 4, "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
      "color": "#0000FF", "sortingLayer": "Outline", "sortingOrder": 100}]}
]})";

TEST_F(RenderTest, SortingLayerThenOrderDecidesWhatIsOnTop) {
    Object* stack = Build(kStack);
    ExpectRgb(PixelAt({0.5f, 0.5f}), 255, 0, 0);
    stack->FindChild("Red")->GetComponent<SpriteRenderer>()->sortingOrder = -1;
    ExpectRgb(PixelAt({0.5f, 0.5f}), 0, 255, 0);  // Blue stays under: its layer is drawn first
    stack->FindChild("Blue")->GetComponent<SpriteRenderer>()->sortingLayer.name = "Front";
    ExpectRgb(PixelAt({0.5f, 0.5f}), 0, 0, 255);
}

TEST_F(RenderTest, SortingGroupSortsItsMembersAsOneUnit) {
    Object* stack = Build(kStack);
    // Green (order 0) inside a group of order 10 rises above Red (order 5); its own order no longer
    // competes outside the group.
    Object* green = stack->FindChild("Green");
    auto* group = green->AddComponent<SortingGroup>();
    group->sortingOrder = 10;
    green->GetComponent<SpriteRenderer>()->sortingOrder = -50;
    ExpectRgb(PixelAt({0.5f, 0.5f}), 0, 255, 0);
    group->sortingOrder = 4;
    ExpectRgb(PixelAt({0.5f, 0.5f}), 255, 0, 0);
}

TEST_F(RenderTest, TintAlphaAndFlip) {
    // "half" is white on its left half only; flipping mirrors it about the pivot (the centre).
    Object* o = Build(R"({"name": "Half", "components": [{"type": "SpriteRenderer",
        "sprite": "sprites/shapes.json#half", "color": "#00FF00"}]})");
    auto* sr = o->GetComponent<SpriteRenderer>();
    ExpectRgb(PixelAt({-0.5f, 0}), 0, 255, 0);
    ExpectRgb(PixelOfLastFrame({0.5f, 0}), 0, 0, 0);
    sr->flipX = true;
    ExpectRgb(PixelAt({-0.5f, 0}), 0, 0, 0);
    ExpectRgb(PixelOfLastFrame({0.5f, 0}), 0, 255, 0);
    sr->color = {1, 1, 1, 0.5f};
    ExpectRgb(PixelAt({0.5f, 0}), 128, 128, 128);
}

TEST_F(RenderTest, TurnedAndMirroredSpritesLandWhereTheirCornersAre) {
    // "half" is white on its left half; a turn carries that half round the pivot (the centre).
    Object* o = Build(R"({"name": "Half", "components": [{"type": "SpriteRenderer",
        "sprite": "sprites/shapes.json#half", "color": "#00FF00"}]})");
    auto* sr = o->GetComponent<SpriteRenderer>();
    o->transform().SetLocalRotation(QuatFromZDegrees(90));
    ExpectRgb(PixelAt({0, -0.5f}), 0, 255, 0);
    ExpectRgb(PixelOfLastFrame({0, 0.5f}), 0, 0, 0);
    o->transform().SetLocalRotation(QuatFromZDegrees(30));
    ExpectRgb(PixelAt({-0.45f, -0.26f}), 0, 255, 0);
    ExpectRgb(PixelOfLastFrame({0.45f, 0.26f}), 0, 0, 0);
    sr->flipX = true;  // now white on the right half before the turn
    ExpectRgb(PixelAt({-0.45f, -0.26f}), 0, 0, 0);
    ExpectRgb(PixelOfLastFrame({0.45f, 0.26f}), 0, 255, 0);
    // A square turned an eighth is a diamond: past its side on the axis, short of its corner.
    sr->sprite = SpriteRef("builtin/square");
    o->transform().SetLocalScale(Vec3(2));
    o->transform().SetLocalRotation(QuatFromZDegrees(45));
    ExpectRgb(PixelAt({1.2f, 0}), 0, 255, 0);
    ExpectRgb(PixelOfLastFrame({0.9f, 0.9f}), 0, 0, 0);
}

TEST_F(RenderTest, AnUnchangedFrameDrawsAgainAsItFirstDid) {
    // Sprites drawn again unchanged may come from ready-made copies; they must land on the same
    // pixels, in the same colours, as the first drawing did (blending may round one step apart).
    Object* scene = Build(R"({"name": "Scene", "children": [
      {"name": "Ground", "scale": 9, "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
          "color": "#3060A0"}]},
      {"name": "Turned", "position": [-2.3, 1.1], "scale": 1.7, "components": [{"type": "SpriteRenderer",
          "sprite": "sprites/shapes.json#disc", "color": [1, 0.5, 0.2, 0.8], "sortingOrder": 1}]},
      {"name": "Mirrored", "position": [2.05, -1.35], "scale": [1.3, 0.9], "components": [{"type": "SpriteRenderer",
          "sprite": "sprites/shapes.json#half", "color": "#40FF80", "flipX": true, "sortingOrder": 1}]},
      {"name": "Plain", "position": [0.45, 2.2], "components": [{"type": "SpriteRenderer",
          "sprite": "sprites/shapes.json#half", "sortingOrder": 1}]}]})");
    scene->FindChild("Turned")->transform().SetLocalRotation(QuatFromZDegrees(33));
    scene->FindChild("Mirrored")->transform().SetLocalRotation(QuatFromZDegrees(-120));
    render->DrawFrame();
    auto first = render->ReadPixels();
    for (int again = 0; again < 2; ++again) {
        render->DrawFrame();
        auto later = render->ReadPixels();
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int shift = 0; shift < 24; shift += 8) {
                    int a = (first->PixelAt(x, y) >> shift) & 0xff, b = (later->PixelAt(x, y) >> shift) & 0xff;
                    differing += std::abs(a - b) > 2;
                }
        EXPECT_EQ(differing, 0) << "frame " << again + 2;
    }
}

TEST_F(RenderTest, SpriteInsideMaskShowsOnlyWithinTheMaskShape) {
    // A 4-unit disc mask at the origin; a 6-unit square pupil drawn only inside it.
    Build(R"({"name": "Eye", "children": [
      {"name": "Mask", "components": [{"type": "SpriteMask", "sprite": "sprites/shapes.json#disc"}]},
      {"name": "Pupil", "scale": 6, "components": [{"type": "SpriteRenderer", "sprite": "builtin/square",
          "color": "#FFFF00", "maskInteraction": "VisibleInsideMask"}]}]})");
    ExpectRgb(PixelAt({0.5f, 0.5f}), 255, 255, 0);
    ExpectRgb(PixelOfLastFrame({1.5f, 0}), 255, 255, 0);
    ExpectRgb(PixelOfLastFrame({1.7f, 1.7f}), 0, 0, 0);  // inside the square, outside the disc
    ExpectRgb(PixelOfLastFrame({2.5f, 0}), 0, 0, 0);
}

TEST_F(RenderTest, BrightnessAboveOneAddsLight) {
    Object* o = Build(R"({"name": "S", "scale": 2, "components": [{"type": "SpriteRenderer",
        "sprite": "builtin/square", "color": [0.5, 0.25, 0, 1], "brightness": 1.5}]})");
    ExpectRgb(PixelAt({0, 0.3f}), 191, 96, 0);
    o->GetComponent<SpriteRenderer>()->brightness = 0.5f;
    ExpectRgb(PixelAt({0, 0.3f}), 64, 32, 0);
}

TEST_F(RenderTest, WorldBoundsFollowScaleAndPivot) {
    Object* o = Build(R"({"name": "P", "position": [1, 2], "scale": 2, "components": [{"type": "SpriteRenderer",
        "sprite": "sprites/shapes.json#pivotLeft"}]})");
    Vec2 min, max;
    ASSERT_TRUE(o->GetComponent<SpriteRenderer>()->WorldBounds(min, max));
    EXPECT_NEAR(min.x, 1, 1e-4);
    EXPECT_NEAR(max.x, 3, 1e-4);
    EXPECT_NEAR(min.y, 0, 1e-4);
    EXPECT_NEAR(max.y, 4, 1e-4);
}

TEST_F(RenderTest, BadSpriteReferencesFailWhenTheContentLoads) {
    struct Case {
        const char* sprite;
        const char* message;
    } cases[] = {
        {"sprites/none.svg", "no sprite file"},
        {"sprites/shapes.json#nose", "no sprite named 'nose'"},
        {"builtin/triangle", "unknown built-in sprite"},
    };
    for (const auto& c : cases) {
        Json tree = Json::parse(R"({"name": "S", "components": [{"type": "SpriteRenderer"}]})");
        tree["components"][0]["sprite"] = c.sprite;
        try {
            ReadContext ctx("bad.json");
            ValidateObjectTree(tree, ctx);
            ADD_FAILURE() << c.sprite << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
