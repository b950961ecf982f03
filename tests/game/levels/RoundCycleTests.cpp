/*
 * Plays fights in the running game, from building a level to the fight end, and checks the scores,
 * the states reached, the UI actions asked for and the ad behaviour around a fight. The fixture
 * puts the mode and arena in place, builds a level, knocks a team out and steps frames until the
 * state under test comes up. Tests that look at ads also put a phone platform and an ad service
 * into the world; the banner tests do so before the fight starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRun.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Platform.h"
#include "game/fighter/HumanidController.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UiManager.h"

using namespace engine;
using Size = LevelData::ArenaSizes;
using Mode = GameManager::GameMode;
using UiActions = UiManager::UiActions;

namespace {
class RoundCycle : public LevelRun {
protected:
    /// A fight on "Ruins 1" (first to 3) built as the level select builds it, up to its first round.
    void StartFight(Mode mode) {
        // Set before the build because FinishBuildingLevel is given just the level and the state
        // to go to; mode, new-fight flag and arena have to be in place by then.
        run.game().currentGameMode = mode;
        run.game().newFight = true;
        run.registry().arenaIndex = 1;
        run.game().FinishBuildingLevel(RuinsLevel(0, Size::Medium), Request::RoundSetup, false);
        ASSERT_TRUE(run.RunUntil(States::Round));
    }
    /// Through the fighter's own knock-out entry: it goes limp at the end of the frame.
    void KnockOut(int team) {
        // Any number other than 1 means team two.
        auto& knockables = team == 1 ? run.registry().teamOneKnockables : run.registry().teamTwoKnockables;
        for (auto& fighter : knockables) fighter->KnockedOut();
    }
    /// Knocks `team` out and runs on into the next round or the fight end.
    void WinRoundAgainst(int team) {
        KnockOut(team);
        // The state is still Round right after the knock-out, so without waiting for RoundEnd
        // first the loop below would stop at once.
        ASSERT_TRUE(run.RunUntil(States::RoundEnd, 5));
        int guard = 0;
        // Two end states are possible, hence a loop of its own. At most 899 frames run; reaching
        // the cap fails nothing here, so callers check the state or scores.
        while (run.game().currentState != States::Round && run.game().currentState != States::FightEnd && ++guard < 900)
            run.Frames(1);
    }
    /// Phone ads with a rewarded ad loaded when `rewardedReady`.
    void UsePhoneAds(bool rewardedReady) {
        run.world->AddSystem<Platform>(PlatformDef{.kind = PlatformKind::Phone});
        auto& ads = run.world->AddSystem<AdService>();
        ads.Initialize();
        run.Frames(1);
        if (!rewardedReady) return;
        // Loaded under the manager's own unit id, so that the manager's question about a ready ad
        // finds this one.
        ads.LoadRewardedAd(AdManager::i->GetRewardedAdUnitId());
        run.Seconds(2);
        ASSERT_TRUE(ads.IsRewardedAdReady(AdManager::i->GetRewardedAdUnitId()));
    }
    int Count(UiActions action) {
        const auto& asked = UiManager::i->requestedActions;
        return static_cast<int>(std::count(asked.begin(), asked.end(), action));
    }
};
}  // namespace

TEST_F(RoundCycle, ThreeRoundFightFromSetUpToFightWon) {
    StartFight(Mode::OnePlayer);
    GameManager& game = run.game();
    EXPECT_EQ(game.roundNumber, 1);
    EXPECT_TRUE(Team(1)[0]->GetComponent<HumanidController>());
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        WinRoundAgainst(2);
        EXPECT_EQ(game.scores[0], round);
        EXPECT_EQ(game.scores[1], 0);
        if (round < 3) {
            EXPECT_EQ(game.currentState, States::Round) << "the next round of the same fight";
        }
    }
    EXPECT_EQ(game.currentState, States::FightEnd);
    // The number starts at 1 and goes up after the deciding round as well: three rounds give 4.
    EXPECT_EQ(game.roundNumber, 4);
    EXPECT_EQ(Count(UiActions::GameplayHudIn), 1) << "the HUD comes in once per fight";
    EXPECT_EQ(Count(UiActions::LevelEndIn), 1);
    EXPECT_FALSE(game.isOfferingRevive);
}

TEST_F(RoundCycle, KnockOutScoresAfterThreeQuartersOfTheSlowTimeOfGameTime) {
    StartFight(Mode::OnePlayer);
    run.time().SetTimeScale(0.5f);  // game time runs at half speed, so the wait doubles
    KnockOut(2);
    ASSERT_TRUE(run.RunUntil(States::RoundEnd, 5));
    // Three quarters of the slow time is game time, so it is divided by the 0.5 set above: a slow
    // time of 2 s with a multiplier of 1 would give 3 s. The two checks sit 0.05 s before and
    // after that moment.
    float wait = run.time().TotalKnockoutSlowTime() * 0.75f * run.time().GlobalTimeScaleMulti() / 0.5f;
    run.Seconds(wait - 0.05f);
    EXPECT_EQ(run.game().scores[0], 0);
    run.Seconds(0.1f);
    EXPECT_EQ(run.game().scores[0], 1);
}

TEST_F(RoundCycle, DoubleKnockOutScoresForBoth) {
    StartFight(Mode::TwoPlayer);
    KnockOut(1);
    // Both calls come before any frame runs, so neither team scores ahead of the other.
    KnockOut(2);
    ASSERT_TRUE(run.RunUntil(States::RoundEnd, 5));
    ASSERT_TRUE(run.RunUntil(States::RoundSetup));
    EXPECT_EQ(run.game().scores, (std::array<int, 2>{1, 1}));
}

TEST_F(RoundCycle, CompFightEndsAtTheMaximumScoreLikeATwoPlayerFight) {
    StartFight(Mode::Comp);
    // Team one goes down each time, so the points land in scores[1].
    for (int round = 0; round < 3; ++round) WinRoundAgainst(1);
    EXPECT_EQ(run.game().currentState, States::FightEnd);
    EXPECT_EQ(run.game().scores[1], 3);
    EXPECT_EQ(Count(UiActions::FightWonIn), 1);
}

TEST_F(RoundCycle, ReviveOnlyAfterANarrowOnePlayerLossWithARewardedAdLoaded) {
    StartFight(Mode::OnePlayer);
    UsePhoneAds(true);
    GameManager& game = run.game();
    struct Case {
        Mode mode;
        int one, two;
        bool offered;
    } cases[] = {
        {Mode::OnePlayer, 1, 3, false},  // lost by 2, threshold 1
        {Mode::OnePlayer, 2, 3, true},   // lost by 1
        {Mode::OnePlayer, 3, 1, true},   // the test does not look at who won: the review prompt is skipped
        {Mode::OnePlayer, 2, 2, false},  // equal scores
        {Mode::TwoPlayer, 2, 3, false},
        {Mode::Comp, 2, 3, false},
    };
    // No fight is replayed: the question is answered from mode and scores as they stand. 1-3 and
    // 3-1 are both two apart but only the second is offered, so the difference counts with its
    // sign; 2-2 is refused although 0 is below the threshold.
    for (const Case& c : cases) {
        game.currentGameMode = c.mode;
        game.scores = {c.one, c.two};
        EXPECT_EQ(game.IsOfferingRevive(), c.offered) << c.one << "-" << c.two << " " << EnumToString(c.mode);
    }
    // The same 2-3 was offered above, so the level type alone turns it down. The mode is set again
    // because the last case left it at Comp.
    run.registry().levelType = LoadedLevelManager::LevelType::bonus;
    game.currentGameMode = Mode::OnePlayer;
    game.scores = {2, 3};
    EXPECT_FALSE(game.IsOfferingRevive()) << "never on a bonus level";
}

TEST_F(RoundCycle, NoReviveWithoutALoadedRewardedAd) {
    StartFight(Mode::OnePlayer);
    UsePhoneAds(false);
    run.game().scores = {2, 3};
    EXPECT_FALSE(run.game().IsOfferingRevive());
}

TEST_F(RoundCycle, BannersInOnePlayerAndCompFightsNeverInTwoPlayer) {
    UsePhoneAds(false);
    auto* ads = run.world->GetSystem<AdService>();
    // TwoPlayer goes first, before any fight of this test could have created a banner; a null
    // banner counts as not visible below.
    for (Mode mode : {Mode::TwoPlayer, Mode::OnePlayer, Mode::Comp}) {
        SCOPED_TRACE(EnumToString(mode));
        if (ads->banner(AdManager::i->GetBannerAdUnitId())) ads->HideBanner(AdManager::i->GetBannerAdUnitId());
        StartFight(mode);
        const BannerState* banner = ads->banner(AdManager::i->GetBannerAdUnitId());
        EXPECT_EQ(banner && banner->visible, mode != Mode::TwoPlayer);
        // Leaves Round, so that the next StartFight waits for a new round and not for the state of
        // the old one.
        run.game().CurrentState(States::TitleScreen);
    }
}

TEST_F(RoundCycle, FightWonHidesTheBannerOfAOnePlayerFight) {
    UsePhoneAds(false);
    StartFight(Mode::OnePlayer);
    for (int round = 0; round < 3; ++round) WinRoundAgainst(2);
    const BannerState* banner = run.world->GetSystem<AdService>()->banner(AdManager::i->GetBannerAdUnitId());
    // A missing banner would also be "not visible"; the fight must have created one for the next
    // check to mean anything.
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->visible);
}
