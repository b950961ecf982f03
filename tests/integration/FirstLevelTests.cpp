// The first campaign level as a new player meets it: whole seeded fights on Ruins 1 against the
// authored AI at the shipped difficulty, with players who know one move each. Every fight must
// end: a player who kept dashing into an AI pinned at the wall once held it blocking for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "GameRun.h"
#include "engine/scene/Time.h"
#include "game/levels/LevelsManager.h"

namespace {
using States = GameManager::GameStates;
using Request = GameManager::FSMTransitionTo;

constexpr float kRoundLimit = 60;  // game seconds a round of quick taps may last

/// One frame of a simple player: whether offense is held on frame `f` of the fight.
using Style = std::function<bool(int f)>;

bool WalksInAndPunches(int f) { return f % 70 < 40; }  // hold to walk in, let go to punch
bool OnlyTaps(int f) { return f % 20 < 3; }            // quick punches on the spot
bool OnlyDashes(int f) { return f % 60 < 3 || (f % 60 >= 6 && f % 60 < 36); }  // double taps, held into a head butt
bool Idle(int) { return false; }

class FirstLevel : public ::testing::Test {
protected:
    /// Plays Ruins 1 from a fresh start seeded `seed`; true when the player wins the fight.
    /// A fight that does not end within its time fails the test: no round may stall.
    bool PlayerWins(int seed, const Style& style) {
        EXPECT_TRUE(run.Start(seed));
        EXPECT_TRUE(run.RunFor(20, [&] {
            return GameManager::i && (run.game().currentState == States::Tutorial || run.game().currentState == States::TitleScreen);
        }));
        run.game().currentGameMode = GameManager::GameMode::OnePlayer;
        run.game().newFight = true;
        run.registry().arenaIndex = 1;
        run.registry().levelIndex = 0;
        const LevelData& level = LevelsManager::i->WorldData(0).arenas.at(1).levels.at(0);
        EXPECT_EQ(level.name, "Ruins 1");
        run.game().FinishBuildingLevel(level, Request::RoundSetup, false);
        EXPECT_TRUE(run.RunUntil(States::Round, 15)) << "seed " << seed;
        const int maxScore = run.registry().MaxScore();
        bool held = false;
        int frame = 0;
        float round = 0;  // game seconds
        const bool ended = run.RunFor(kRoundLimit * maxScore * 2, [&] {
            const auto& scores = run.game().scores;
            if (scores[0] >= maxScore || scores[1] >= maxScore) return true;
            const bool fighting = run.game().currentState == States::Round;
            round = fighting ? round + GameRun::kFrame * engine::Time::timeScale() : 0;
            longestRound = std::max(longestRound, round);
            const bool want = fighting && style(frame++);
            if (want != held) run.registry().SetTeamOneOffenseDown(held = want);
            return false;
        });
        EXPECT_TRUE(ended) << "seed " << seed << ": the fight stalled at " << run.game().scores[0] << "-" << run.game().scores[1];
        return run.game().scores[0] >= maxScore;
    }
    int Wins(const Style& style) {
        int wins = 0;
        for (int seed = 1; seed <= 10; ++seed) wins += PlayerWins(seed, style);
        return wins;
    }

    GameRun run;
    float longestRound = 0;  // game seconds, over every fight played
};
}  // namespace

TEST_F(FirstLevel, APlayerWhoWalksInAndPunchesWinsMostFights) { EXPECT_GE(Wins(WalksInAndPunches), 8); }
TEST_F(FirstLevel, APlayerWhoOnlyTapsWinsSomeAndNoRoundStalls) {
    EXPECT_GE(Wins(OnlyTaps), 3);
    EXPECT_LT(longestRound, kRoundLimit);
}
TEST_F(FirstLevel, APlayerWhoOnlyDashesWinsSome) { EXPECT_GE(Wins(OnlyDashes), 3); }
TEST_F(FirstLevel, AnIdlePlayerLosesEveryFight) { EXPECT_EQ(Wins(Idle), 0); }
