/*
 * Steps the Game scene through slow-downs and pauses and checks the resulting time scale, fixed
 * step and audio state. A knockout passes through three phases, a start delay, a freeze at scale 0
 * and a gradual return to 1, and the waits in each test are chosen to land inside or just past a
 * phase. Pausing holds the current phase, and unpausing lets it go on.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
// The Game scene's tuning: start delay 0.1 s of game time, freeze 0.2 s, restore 0.5 s real.
class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start("Game");
        run.Frames(3);
    }
    float Scale() const { return Time::timeScale(); }
    float GameplayPitch() { return run.world->GetSystem<AudioSystem>()->GetBusPitch("Gameplay"); }
    GameWorld run;
};
}  // namespace

TEST_F(TimeManagerTest, KnockoutWaitsOnGameTimeFreezesThenReturnsAndRestoresTheFixedStep) {
    TimeManager& t = run.time();
    t.KnockoutSlowDown(1, true);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), t.increaseFixedTime);
    // At 60 frames a second, 5 frames make 0.083 s and 7 make 0.117 s, one on each side of the 0.1
    // s delay.
    run.Frames(5);
    EXPECT_EQ(Scale(), 1) << "still in the start delay";
    run.Frames(2);
    EXPECT_EQ(Scale(), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), t.originalFixedTime);
    EXPECT_FLOAT_EQ(GameplayPitch(), t.minGameplayAudioPitch);
    run.Seconds(0.15f);
    EXPECT_EQ(Scale(), 0) << "frozen for 0.2 s of real time";
    // 0.45 s after the freeze began, about halfway through the restore. The next wait brings it to
    // 0.8 s, past 0.2 + 0.5 = 0.7 s.
    run.Seconds(0.3f);
    EXPECT_GT(Scale(), 0);
    EXPECT_LT(Scale(), 1);
    run.Seconds(0.35f);
    EXPECT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(GameplayPitch(), 1);
}

TEST_F(TimeManagerTest, GeneralSlowDownDropsAtOnceAndTheLowerComponentRules) {
    TimeManager& t = run.time();
    t.DoGeneralSlowDown(0.5f);
    EXPECT_EQ(Scale(), 0);
    run.Seconds(0.25f);
    float halfway = Scale();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    // The smaller of the two components wins. Setting the knockout one back to 1 hands control to
    // the general slow-down again.
    t.SetKnockoutSlowdownTimeScale(halfway / 2);
    EXPECT_FLOAT_EQ(Scale(), halfway / 2);
    t.SetKnockoutSlowdownTimeScale(1);
    run.Seconds(0.3f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(TimeManagerTest, PauseInTheFreezeKeepsItAndUnpauseContinuesIt) {
    TimeManager& t = run.time();
    t.DoKnockoutSlowDown(1);
    run.Seconds(0.1f);
    t.PauseGamePlay();
    // Pauses do not nest, so one unpause ends both.
    t.PauseGamePlay();
    EXPECT_TRUE(run.game().gameplayPaused);
    EXPECT_TRUE(run.world->GetSystem<AudioSystem>()->IsBusPaused("Gameplay"));
    run.Seconds(2);
    EXPECT_EQ(Scale(), 0);
    t.UnpauseGamePlay();
    EXPECT_FALSE(run.game().gameplayPaused) << "two pauses, one unpause";
    EXPECT_FALSE(run.world->GetSystem<AudioSystem>()->IsBusPaused("Gameplay"));
    EXPECT_EQ(Scale(), 0) << "the scale before the pause";
    // The paused 2 s do not count: 0.1 + 0.05 s is still inside the 0.2 s freeze.
    run.Seconds(0.05f);
    EXPECT_EQ(Scale(), 0) << "the rest of the freeze";
    run.Seconds(0.6f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(TimeManagerTest, PauseAtFullSpeedStopsPlayAndUnpauseRestoresIt) {
    TimeManager& t = run.time();
    t.PauseGamePlay();
    EXPECT_EQ(Scale(), 0);
    run.Frames(10);
    t.UnpauseGamePlay();
    EXPECT_EQ(Scale(), 1);
    t.SetGlobalTimeScaleMulti(0.5f);
    EXPECT_EQ(Scale(), 0.5f);
    // The multiplier is left out here, so this stays 1 while the real scale is 0.5.
    EXPECT_FLOAT_EQ(t.UnscaledGlobalTimeScale(), 1);
}
