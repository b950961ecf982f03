// The verlet rope: its build, its hanging, and tearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FighterWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "game/fighter/VerletCloth.h"

using namespace engine;
using fighter_world::FighterWorld;
using Verlet::Cloth;
using Verlet::PointLink;
using Verlet::PointMass;

namespace {

constexpr float kDistance = 0.1f;

Cloth* Rope(FighterWorld& arena, Vec3 at, int points) {
    Object* holder = arena.world->CreateObject("Rope Holder");
    holder->transform().SetPosition(at);
    holder->AddComponent<LineRenderer>();
    auto* rope = holder->AddComponent<Cloth>();
    rope->pointQuanity = points;
    rope->pointDistance = kDistance;
    rope->stiffness = 1;
    rope->supportStiffness = 0.2f;
    rope->supportOffset = {0, kDistance};
    return rope;
}

int LinksOfLength(const Cloth& rope, float rest) {
    int n = 0;
    for (const auto& p : rope.pointMasses)
        n += static_cast<int>(std::count_if(p->links.begin(), p->links.end(),
                                            [&](const PointLink& l) { return l.restingDistance == rest; }));
    return n;
}

bool Finite(const PointMass& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

TEST(VerletRope, FourPointsHangFromASupportWithNeighbourAndBendingLinks) {
    FighterWorld arena;
    Cloth* rope = Rope(arena, {0, 3, 0}, 4);
    arena.Frames(1);
    ASSERT_EQ(rope->pointMasses.size(), 5u);
    const PointMass& support = *rope->pointMasses.front();
    EXPECT_TRUE(support.pinned);
    EXPECT_NEAR(support.y, 3 + kDistance, 0.005f);  // pinned there, then one step of gravity
    EXPECT_EQ(rope->drawPoints.size(), 4u);
    EXPECT_EQ(rope->drawPoints.front(), rope->pointMasses[1].get());
    EXPECT_EQ(LinksOfLength(*rope, kDistance), 3);
    EXPECT_EQ(LinksOfLength(*rope, 2 * kDistance), 3);
    auto* line = rope->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 4);

    // Hung for a while it stays about its length below the holder, the line on its points.
    arena.Seconds(2);
    const PointMass& end = *rope->drawPoints.back();
    EXPECT_NEAR(end.x, 0, 0.05f);
    EXPECT_NEAR(3 - end.y, 3 * kDistance, 0.05f);
    EXPECT_NEAR(line->GetPosition(3).y, end.y, 1e-6f);
}

// Yanked far away, the holder tears the links that spanned the jump (both of the second
// point's links in the same walk of its list), and what is left keeps solving without a
// broken link.
TEST(VerletRope, ATornRopeStaysConsistent) {
    FighterWorld arena;
    Cloth* rope = Rope(arena, {0, 3, 0}, 4);
    arena.Frames(5);
    rope->transform().SetPosition({100, 3, 0});
    arena.Frames(1);
    EXPECT_TRUE(rope->drawPoints[1]->links.empty());
    arena.Seconds(1);
    EXPECT_LT(LinksOfLength(*rope, kDistance) + LinksOfLength(*rope, 2 * kDistance), 6);
    for (const auto& p : rope->pointMasses) {
        EXPECT_TRUE(Finite(*p));
        for (const PointLink& link : p->links) {
            EXPECT_EQ(link.p1, p.get());
            EXPECT_LE(std::hypot(link.p1->x - link.p2->x, link.p1->y - link.p2->y), link.tearSensitivity);
        }
    }
    EXPECT_NEAR(rope->drawPoints[0]->x, 100, 1e-4f);
}

TEST(VerletRope, CoincidingPointsStayPut) {
    PointMass a(1, 1), b(1, 1);
    a.attachTo(b, kDistance, 1);
    a.solveConstraints();
    EXPECT_TRUE(Finite(a) && Finite(b));
    EXPECT_EQ(a.links.size(), 1u);
}

}  // namespace
