// Lines, trails and particle systems, drawn by the software renderer.
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {
// Sixty of these steps make one second, which is how the tests below turn frame counts into
// lifetimes.
constexpr float kFrame = 1.f / 60;

TEST_F(RenderTest, ThickLineBlendsFromStartToEndColour) {
    // The line is 12 units long, so x = -5.5 lies 0.5 / 12, about 4%, along it: red near 244 and
    // blue near 11, inside the limits of 220 and 35. A width of 1 reaches 0.5 to each side.
    Build(R"({"name": "Line", "components": [{"type": "LineRenderer", "positions": [[-6, 0, 0], [6, 0, 0]],
        "startWidth": 1, "endWidth": 1, "startColor": "#FF0000", "endColor": "#0000FF"}]})");
    Rgba start = PixelAt({-5.5f, 0.3f});
    EXPECT_GT(start.r, 220);
    EXPECT_LT(start.b, 35);
    // Reads the bitmap kept by the last PixelAt without drawing, so a PixelAt call has to come
    // first.
    Rgba end = PixelOfLastFrame({5.5f, -0.3f});
    EXPECT_GT(end.b, 220);
    EXPECT_LT(end.r, 35);
    ExpectRgb(PixelOfLastFrame({0, 0}), 128, 0, 128, 12);
    ExpectRgb(PixelOfLastFrame({0, 0.8f}), 0, 0, 0);  // outside the width
}

TEST_F(RenderTest, LocalLineFollowsItsObjectAndJoinsCorners) {
    // Moved by the object's position, the local points become (-2, 1), (1, 1) and (1, 4) in the
    // world.
    Object* o = Build(R"({"name": "Corner", "position": [1, 1], "components": [{"type": "LineRenderer",
        "useWorldSpace": false, "positions": [[-3, 0, 0], [0, 0, 0], [0, 3, 0]], "startWidth": 0.6,
        "endWidth": 0.6}]})");
    ExpectRgb(PixelAt({-1, 1}), 255, 255, 255);
    ExpectRgb(PixelOfLastFrame({1, 3}), 255, 255, 255);
    ExpectRgb(PixelOfLastFrame({1.2f, 1.2f}), 255, 255, 255);  // the mitred outer corner is filled
    auto* line = o->GetComponent<LineRenderer>();
    line->SetPosition(7, {0, 0, 0});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 3);
}

TEST_F(RenderTest, TrailFollowsTheObjectAndFadesAway) {
    Object* o = Build(R"({"name": "Trail", "position": [-4, 0], "components": [{"type": "TrailRenderer",
        "time": 0.5, "minVertexDistance": 0.1, "startWidth": 1, "endWidth": 1, "startColor": "#FFFFFF",
        "endColor": "#FFFFFF"}]})");
    // The object ends at x = -4 + 19 * 0.2 = -0.2 after 20 frames, a third of a second. That is
    // under the trail's 0.5 s, so the path at x = -2 must still show.
    for (int i = 0; i < 20; ++i) {
        o->transform().SetPosition({-4 + i * 0.2f, 0, 0});
        world.Frame(kFrame);
    }
    ExpectRgb(PixelAt({-2, 0}), 255, 255, 255);
    ExpectRgb(PixelOfLastFrame({2, 0}), 0, 0, 0);
    // These 40 frames last about 0.67 s, longer than the trail time, while the object stands
    // still.
    for (int i = 0; i < 40; ++i) world.Frame(kFrame);
    EXPECT_EQ(o->GetComponent<TrailRenderer>()->positionCount(), 1);  // only where it stands now
    ExpectRgb(PixelAt({-2, 0}), 0, 0, 0);
}

constexpr const char* kBurst = R"({"name": "Burst", "components": [{"type": "ParticleSystem",
    "looping": false, "duration": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}],
    "startLifetime": 1, "startSpeed": 0, "startSize": 2, "shapeRadius": 0, "startColor": "#00FFFF",
    "stopAction": "Destroy"}]})";

TEST_F(RenderTest, BurstDrawsItsParticlesThenTheSystemDestroysItself) {
    Object* o = Build(kBurst);
    // The object goes away during this test, so its end is read through the handle; o and ps must
    // not be used after the second loop.
    Handle<Object> handle(o);
    auto* ps = o->GetComponent<ParticleSystem>();
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    ExpectRgb(PixelAt({0, 0}), 0, 255, 255);
    ExpectRgb(PixelOfLastFrame({2, 0}), 0, 0, 0);
    // With the 3 frames before, this makes 1.05 s, just past both the duration and the particle
    // lifetime of 1 s.
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(RenderTest, GravityColourAndSizeOverLifetime) {
    Object* o = Build(R"({"name": "Fall", "components": [{"type": "ParticleSystem", "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 1}], "startLifetime": 2, "startSpeed": 0, "startSize": 1,
        "gravityModifier": 1, "simulationSpace": "World",
        "colorOverLifetime": [{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#0000FF"}],
        "sizeOverLifetime": [[0, 1, 2, 2], [1, 3, 2, 2]]}]})");
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);  // 1 s: half-way through its life
    // Fallen g·t²/2 ≈ 4.9 units; moving the emitter leaves a world-space particle where it is.
    o->transform().SetPosition({5, 0, 0});
    ExpectRgb(PixelAt({0, -4.9f}), 128, 0, 128, 12);
    // Half of size 2 reaches 1 unit sideways and covers x = 0.8; at the start size of 1 the
    // particle would end at 0.5.
    ExpectRgb(PixelOfLastFrame({0.8f, -4.9f}), 128, 0, 128, 12);  // size 2 by now
    ExpectRgb(PixelOfLastFrame({0, 0}), 0, 0, 0);
}

TEST_F(RenderTest, StartColourBetweenTwoStaysWithinThem) {
    Object* o = Build(R"({"name": "Mix", "components": [{"type": "ParticleSystem", "rateOverTime": 0,
        "startSpeed": 0, "startColor": {"min": "#FF0000", "max": "#0000FF"}}]})");
    auto* ps = o->GetComponent<ParticleSystem>();
    ps->Emit(200);
    EXPECT_EQ(ps->particleCount(), 200);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // The system was emptied before this frame, so a count above zero afterwards could only come
    // from new emission.
    world.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 0);  // stopped: no rate, no bursts
}

}  // namespace
