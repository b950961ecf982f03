/*
 * Tests how the AI moves its fighter: the button taps behind a quick step, plain walking, and the
 * return from the edge of the view. The first test calls the movement method directly and keeps
 * the fighter's double-tap timer itself, while the walking and last tests run a small behaviour
 * tree over world frames. The edge tests take their positions from the main camera's bounds, so
 * they hold for any view size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AiWorld.h"

namespace {
class Moves : public ::testing::Test {
protected:
    void SetUp() override {
        // Ten units apart, which leaves room for two seconds of walking before the target range of
        // 0.5 is reached.
        arena.SpawnPair(-5, 5);
        arena.Frames(1);
    }
    AiWorld arena;
};
}  // namespace

// The fake clock is the fighter's offense double-tap timer as the fighter keeps it: a first press
// sets it to the AI's window and World frames count it down on unscaled time.
TEST_F(Moves, AQuickForwardTapsThenTapsAgainOnceHalfTheDoubleTapWindowHasPassed) {
    AiInput& ai = *arena.ai;
    HumanidController& fighter = *arena.aiFighter;
    const float window = arena.combatManager->aiDoubleDownBuffer;
    const float half = AiInput::HalfAiDoubleDownBuffer();
    // The window must be long enough for the release on the second call to be followed by at least
    // one call that has to wait.
    ASSERT_GT(half, 2 * fighter_world::kFrame);
    std::vector<bool> pressed;
    std::vector<float> timers;
    for (int k = 0; k < 30; ++k) {
        // Recorded before the call, so timers[k] is the value that the k-th call saw when it
        // decided whether to press.
        timers.push_back(fighter.offenseDoubleDownTime);
        const bool before = ai.offenseDown;
        ai.MoveForwardQuick(0);
        pressed.push_back(ai.offenseDown);
        // Only a new press with the timer at zero opens the window; the second tap finds it still
        // running and must not restart it.
        if (!before && ai.offenseDown && fighter.offenseDoubleDownTime == 0) fighter.offenseDoubleDownTime = window;
        arena.Frames(1);
        fighter.offenseDoubleDownTime =
            std::max(0.f, fighter.offenseDoubleDownTime - arena.world->time().unscaledDeltaTime);
        // Calls 0 and 1 are the first tap and its release, so a press from call 2 on is the second
        // tap.
        if (k >= 2 && ai.offenseDown) break;
    }
    EXPECT_TRUE(pressed[0]);
    EXPECT_FALSE(pressed[1]);
    ASSERT_TRUE(pressed.back()) << "no second tap";
    // Covers the waiting calls only. The last entry is the second tap itself, which must come
    // below half but above zero, while the window is still open.
    for (size_t k = 2; k + 1 < pressed.size(); ++k) EXPECT_GE(timers[k], half) << "early second tap at call " << k;
    EXPECT_GT(timers.back(), 0);
    EXPECT_LT(timers.back(), half);
}

TEST_F(Moves, AnAiWalkingForwardNeverPunches) {
    arena.RunTree(R"({"name": "Test - Walk", "root": {"action": "MoveToRange", "inOrOut": "In",
        "rangeObject": "opponent", "targetRange": "distance", "rangeDistance": 0.5, "speed": "normal",
        "untilInterupt": true}})");
    const float startX = arena.ai->RootTransform()->position().x;
    int walking = 0;
    for (int k = 0; k < 120; ++k) {
        arena.Frames(1);
        ASSERT_NE(arena.aiFighter->currentAnimBase, HumanidController::AnimStatesBase::OffenseUp) << "frame " << k;
        // Adds one for each frame in the walking state; the limit below leaves fewer than twenty
        // of the 120 frames for getting started.
        walking += arena.aiFighter->currentAnimBase == HumanidController::AnimStatesBase::OffenseDown;
    }
    EXPECT_GT(walking, 100);
    EXPECT_LT(arena.ai->RootTransform()->position().x, startX - 0.5f);  // team 2 walks to the left
}

// Only the edge behind a fighter counts: the one it can walk away from by going forward.
TEST(EdgeOfView, OnlyTheViewsEdgeBehindAFighterCountsAsPastIt) {
    struct Case {
        int team;  // 1 faces right, 2 faces left
        bool nearRightEdge;
        bool past;
    };
    for (const Case c : {Case{2, true, true}, Case{2, false, false}, Case{1, false, true}, Case{1, true, false}}) {
        AiWorld arena;
        engine::Vec2 min, max;
        engine::Camera::Main(*arena.world)->OrthographicBounds(min, max);
        // Half the buffer inside the edge, so the fighter is on screen but within the strip that
        // counts as past the buffer.
        const float inset = arena.combatManager->edgeBuffer * 0.5f;
        const float x = c.nearRightEdge ? max.x - inset : min.x + inset;
        HumanidController* fighter = arena.Spawn(c.team, x);
        arena.Frames(1);
        EXPECT_EQ(fighter->GetComponent<AiInput>()->IsPastEdgeBuffer(), c.past)
            << "team " << c.team << (c.nearRightEdge ? " at the right edge" : " at the left edge");
    }
}

TEST(EdgeOfView, AFighterFacingRightPastTheLeftEdgeWalksBackOnScreen) {
    AiWorld arena;
    engine::Vec2 min, max;
    engine::Camera::Main(*arena.world)->OrthographicBounds(min, max);
    // The left fighter starts 0.3 inside the left edge, and its opponent stands outside the view
    // on the right.
    arena.SpawnPair(min.x + 0.3f, max.x + 5);
    // Swapped only after SpawnPair has registered the teams, so the registry stays correct while
    // RunTree acts on the left fighter. The ai pointer has to follow, as the helpers do not derive
    // it from aiFighter.
    std::swap(arena.player, arena.aiFighter);  // the team-one fighter is the AI here
    arena.ai = arena.aiFighter->GetComponent<AiInput>();
    arena.RunTree(R"({"name": "Test - Edge", "root": {"action": "StayOnScreen", "doCancel": true,
        "waitBetweenDashes": 0.25}})");
    arena.Seconds(3);
    EXPECT_FALSE(arena.ai->IsPastEdgeBuffer()) << "x " << arena.ai->RootTransform()->position().x << ", edge " << min.x;
}
