// The ad manager against the ad service's scripted stand-in, in the real game on its title
// screen: rewarded videos for each reward and every way a show can end, load failures retried
// on game time, interstitials at a new fight, the banner and the coin-doubler levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Platform.h"
#include "game/core/TimeManager.h"
#include "game/fighter/HumanidController.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceTunables.h"
#include "tests/game/ui/MenuRun.h"

using namespace engine;
using A = UiManager::UiActions;
using Reward = AdManager::RewardedVideoRewards;

namespace {
// Runs the manager against the service in the menu game. SetUp leaves a loaded rewarded ad behind,
// so each test starts from a ready video and takes it away itself where it needs none.
class Ads : public MenuRun {
protected:
    void SetUp() override {
        MenuRun::SetUp();
        // The service has to be in the world and initialised before the manager is told to set up
        // its ad units on it.
        service = &run.world->AddSystem<AdService>();
        service->Initialize();
        run.Frames(1);
        ads = AdManager::i.Get();
        ASSERT_NE(ads, nullptr) << "the boot scene holds the ad manager";
        ads->InitializeInterstitialAds();
        ads->InitializeRewardedAds();
        // Time for the first rewarded ad to load. A failed assertion in SetUp keeps the test body
        // from running.
        run.Seconds(2);
        ASSERT_TRUE(ads->IsRewardedAdReady());
        // A starting value far from zero makes a restart visible: a restarted timer reads a few
        // seconds, an untouched one more than 500.
        run.game().floatSettings["currentAdsTimeTimeout"] = 500;
    }
    /// The next show of the rewarded unit ends as `outcome`, after `seconds` on screen.
    void ScriptRewardedShow(AdShowOutcome outcome, double seconds = engine::sdkconfig::kAdShowSeconds) {
        AdShowScript script;
        script.outcome = outcome;
        script.showSeconds = seconds;
        service->ScriptShow(Rewarded(), script);
    }
    long Requested(A action) { return std::count(ui->requestedActions.begin(), ui->requestedActions.end(), action); }
    bool Muted() { return run.world->GetSystem<AudioSystem>()->isMuted(); }
    float AdTimer() { return run.game().floatSettings["currentAdsTimeTimeout"]; }
    const std::string& Rewarded() { return ads->GetRewardedAdUnitId(); }

    AdService* service = nullptr;
    AdManager* ads = nullptr;
};

struct ShowCase {
    AdShowOutcome outcome;
    bool revived;  // the reward was paid (else the lose panel's buttons come in)
};
// Joins the fixture with the parameter interface, so each outcome runs as a test of its own with a
// newly set up game.
class RewardedRevive : public Ads, public ::testing::WithParamInterface<ShowCase> {};
}  // namespace

TEST_P(RewardedRevive, PaysOnlyAWatchedVideoAndClosesOnceWhateverTheServiceReports) {
    const ShowCase c = GetParam();
    ScriptRewardedShow(c.outcome);
    // Taken before the show, so the one extra load expected below is the reload that follows it.
    int loads = service->loadCount(Rewarded());
    ads->ShowRewardedAd(Reward::revive);
    // No frame has run yet: the flag and the mute must be set within the call itself.
    EXPECT_TRUE(run.game().showingAd);
    EXPECT_TRUE(Muted());
    run.Seconds(8);
    // Exactly one of the two actions may be asked for. Exact counts also catch a second close
    // report that would run the ending twice.
    EXPECT_EQ(Requested(A::DoRevive), c.revived ? 1 : 0);
    EXPECT_EQ(Requested(A::LevelEndLostButtonsIn), c.revived ? 0 : 1);
    EXPECT_FALSE(run.game().showingAd);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(service->loadCount(Rewarded()), loads + 1) << "the next rewarded ad loads";
    // Eight seconds after the start an untouched timer reads about 508 and a restarted one at most
    // 8, so 100 separates them clearly.
    EXPECT_EQ(AdTimer() < 100, c.revived) << "only a granted reward restarts the ad timer";
    // Fails only when a flag is left set after a show that paid nothing; a watched video is not
    // restricted here.
    EXPECT_FALSE(ads->rewardShouldBeGiven && !c.revived) << "a late reward is not kept for the next video";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedRevive,
                         ::testing::Values(ShowCase{AdShowOutcome::Watched, true},
                                           ShowCase{AdShowOutcome::ClosedEarly, false},
                                           ShowCase{AdShowOutcome::DisplayFailed, false},
                                           ShowCase{AdShowOutcome::LateReward, false},
                                           ShowCase{AdShowOutcome::DuplicateClose, false}));

TEST_F(Ads, ARewardedVideoThatIsNotReadyTakesTheNoRewardPathAtOnce) {
    // Takes away the ad loaded in SetUp. The checks follow without a frame in between, so the
    // no-reward path has to run inside the call.
    service->ExpireAd(Rewarded());
    ads->ShowRewardedAd(Reward::revive);
    EXPECT_EQ(Requested(A::LevelEndLostButtonsIn), 1);
    EXPECT_FALSE(run.game().showingAd);
    EXPECT_FALSE(Muted());
}

TEST_F(Ads, ACoinDoublerClosedEarlyEndsTheDoublerWithoutPayingAndAWatchedOnePays) {
    ScriptRewardedShow(AdShowOutcome::ClosedEarly);
    // Set by hand to stand for a level end waiting on the video; the ending of the show has to
    // clear it.
    ui->inTransition = true;
    ads->ShowRewardedAd(Reward::coinDoubler);
    run.Seconds(8);
    EXPECT_EQ(Requested(A::DoCoinDoubler), 0);
    EXPECT_FALSE(ui->inTransition) << "the level end's buttons work again";
    EXPECT_GT(AdTimer(), 500) << "the ad timer was not restarted";

    run.Seconds(2);  // the next rewarded ad loads
    // This show has no script of its own and is expected to end as a watched one, since the script
    // above covered one show only.
    ads->ShowRewardedAd(Reward::coinDoubler);
    run.Seconds(8);
    EXPECT_EQ(Requested(A::DoCoinDoubler), 1);
    EXPECT_LT(AdTimer(), 10);
}

TEST_F(Ads, AWatchedCosmeticUnlockRestartsTheAdTimerAndOpensTheShopAgain) {
    ui->inTransition = true;
    ads->ShowRewardedAdForCosmeticUnlock(Reward::cosmeticUnlock, EquippableType::eyes, 3);
    // Type and index are kept when the show starts, as the reward comes only later and has to know
    // what to unlock.
    EXPECT_EQ(ads->equippableTypeOfCosmeticUnlock, EquippableType::eyes);
    EXPECT_EQ(ads->indexOfCosmeticUnlock, 3);
    run.Seconds(8);
    EXPECT_FALSE(ui->inTransition);
    EXPECT_LT(AdTimer(), 10);
}

TEST_F(Ads, AVideoTheServiceNeverClosesEndsAfterTheTimeOutWithoutAReward) {
    // The service would close this show only after ten million seconds, so the manager's own
    // time-out must end it. The outcome is Watched, yet nothing may be paid.
    ScriptRewardedShow(AdShowOutcome::Watched, 1e7);
    ads->ShowRewardedAd(Reward::revive);
    // Steps of 0.1 s up to one second before the limit: a time-out of 60 s would take about 590
    // frames. The 30 frames further down add 3 s and so pass it.
    run.Frames(static_cast<int>((servicetunables::kAdShowTimeoutSeconds - 1) / 0.1f), 0.1f);
    EXPECT_TRUE(run.game().showingAd) << "still waiting just before the time-out";
    run.Frames(30, 0.1f);
    EXPECT_FALSE(run.game().showingAd);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Requested(A::LevelEndLostButtonsIn), 1);
    EXPECT_EQ(Requested(A::DoRevive), 0);
    EXPECT_FALSE(service->adOnScreen()) << "the ad's screen was closed too";
}

TEST_F(Ads, AFailedLoadIsTriedAgainAfterThreeSecondsOfGameTimeAndNeverWhilePaused) {
    AdLoadScript failure;
    failure.fills = false;
    failure.delaySeconds = 0;
    // Two failures are queued, one for the load below and one for the first retry; the load after
    // those has no script and fills.
    service->ScriptLoad(Rewarded(), failure);
    service->ScriptLoad(Rewarded(), failure);
    service->ExpireAd(Rewarded());
    ads->LoadRewardedAd();
    int loads = service->loadCount(Rewarded());
    // Stops short of the 3 s wait; the next 0.4 s brings the total to 3.2 s and passes it.
    run.Seconds(2.8f);
    EXPECT_EQ(service->loadCount(Rewarded()), loads);
    run.Seconds(0.4f);
    EXPECT_EQ(service->loadCount(Rewarded()), loads + 1) << "tried again 3 s after the failure";

    // The first retry has failed too, so a new wait is already running. Ten seconds of pause must
    // not use it up; it ends only after play goes on.
    TimeManager::i->PauseGamePlay();
    run.Seconds(10);
    EXPECT_EQ(service->loadCount(Rewarded()), loads + 1) << "no retry while paused";
    TimeManager::i->UnpauseGamePlay();
    run.Seconds(3.2f);
    EXPECT_EQ(service->loadCount(Rewarded()), loads + 2);
    run.Seconds(2);
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "the third load fills";
}

TEST_F(Ads, TheBannerIsCreatedOnceAtTheBottomWithABlackBackground) {
    ads->ShowBannerAd();
    // Hiding must keep the banner, so that showing it again finds the same one and the create
    // count stays at 1.
    ads->HideBannerAd();
    ads->ShowBannerAd();
    EXPECT_EQ(service->bannerCreateCount(), 1);
    const BannerState* banner = service->banner(ads->GetBannerAdUnitId());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
    EXPECT_EQ(banner->placement, "DEFAULT_BANNER");
}

namespace {
// One state of the game and the answer expected for it; both times are written straight into the
// game's settings, so nothing has to be played.
struct GateCase {
    GameManager::GameMode mode;
    float played, sinceAd;  // seconds
    int levelNumber;
    bool shown;
};
class InterstitialGate : public Ads, public ::testing::WithParamInterface<GateCase> {};
}  // namespace

// Remote defaults: two minutes of play first, a minute since the last ad, level 1 and up.
TEST_P(InterstitialGate, NeedsALoadedAdEnoughPlayAndTimeSinceTheLastAdAndInOnePlayerALevel) {
    const GateCase c = GetParam();
    GameManager& game = run.game();
    game.currentGameMode = c.mode;
    game.floatSettings["totalTimePlayed"] = c.played;
    game.floatSettings["currentAdsTimeTimeout"] = c.sinceAd;
    run.registry().levelNumber = c.levelNumber;
    EXPECT_EQ(ads->ShouldDisplayInterstitialAds(), c.shown);
    // Done last and for each row, so a state that allowed the ad a moment ago is refused for the
    // missing ad alone.
    service->ExpireAd(ads->GetInterstitialAdUnitId());
    EXPECT_FALSE(ads->ShouldDisplayInterstitialAds()) << "never without a loaded interstitial";
}

using Mode = GameManager::GameMode;
// The first row sits exactly on all three limits, which shows that they are inclusive. The next
// three each miss one of them by one: 119 s played, 59 s since the last ad, level 0. The last two
// pass with level 0, because the level counts in one-player fights only.
INSTANTIATE_TEST_SUITE_P(FreshInstall, InterstitialGate,
                         ::testing::Values(GateCase{Mode::OnePlayer, 120, 60, 1, true},
                                           GateCase{Mode::OnePlayer, 119, 600, 5, false},
                                           GateCase{Mode::OnePlayer, 600, 59, 5, false},
                                           GateCase{Mode::OnePlayer, 600, 600, 0, false},
                                           GateCase{Mode::TwoPlayer, 600, 600, 0, true},
                                           GateCase{Mode::Comp, 600, 60, 0, true}));

TEST_F(Ads, AnInterstitialAtANewFightHoldsTheRoundUntilItClosesOnce) {
    run.world->AddSystem<Platform>(PlatformDef{.kind = PlatformKind::Phone});
    // The service reports the close twice, which would start the round twice if the manager acted
    // on both reports.
    AdShowScript duplicateClose;
    duplicateClose.outcome = AdShowOutcome::DuplicateClose;
    service->ScriptShow(ads->GetInterstitialAdUnitId(), duplicateClose);
    GameManager& game = run.game();
    // Together with the 500 s since the last ad from SetUp and level number 1, this passes every
    // limit for an interstitial.
    game.floatSettings["totalTimePlayed"] = 600;
    game.currentGameMode = Mode::OnePlayer;
    game.newFight = true;
    run.registry().arenaIndex = 1;
    run.registry().levelNumber = 1;
    // A copy, so the changed arena size does not reach the campaign's own data.
    LevelData level = levels->WorldData(0).arenas.at(1).levels.at(0);
    level.arenaSize = LevelData::ArenaSizes::Medium;
    // Captured from before the build on, because the number of finish lines in the log is what
    // proves the single close.
    Log::SetCapture(true);
    game.FinishBuildingLevel(level, GameManager::FSMTransitionTo::RoundSetup, false);
    ASSERT_TRUE(run.RunUntil(States::RoundSetup, 900));
    EXPECT_TRUE(game.showingAd);
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(run.RunUntil(States::Round, 600));
    std::string log = Log::TakeCaptured();
    Log::SetCapture(false);
    size_t first = log.find("* FinishInterstitialDisplay");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("* FinishInterstitialDisplay", first + 1), std::string::npos) << "the round set-up went on once";
    EXPECT_FALSE(game.showingAd);
    EXPECT_FALSE(Muted());
    EXPECT_LT(AdTimer(), 10) << "the ad timer restarts after an interstitial";
    EXPECT_EQ(service->showCount(ads->GetInterstitialAdUnitId()), 1);

    // The fight's second round opens without an ad, however long ago the last one was.
    game.floatSettings["currentAdsTimeTimeout"] = 600;
    // Gives the next interstitial time to load. The assertion after it rules out a missing ad as
    // the reason why round two shows none.
    run.Seconds(2);
    ASSERT_TRUE(ads->ShouldDisplayInterstitialAds());
    for (auto& fighter : run.registry().teamTwoKnockables) fighter->KnockedOut();
    ASSERT_TRUE(run.RunUntil(States::RoundSetup, 900));
    ASSERT_EQ(game.roundNumber, 2);
    EXPECT_FALSE(game.showingAd);
    EXPECT_TRUE(run.RunUntil(States::Round, 600));
    EXPECT_EQ(service->showCount(ads->GetInterstitialAdUnitId()), 1);
}

namespace {
// A number of levels and an arena index, with the two level indexes expected from them.
struct DoublerCase {
    int levels, arenaIndex;
    int first, second;
};
class CoinDoublerLevels : public Ads, public ::testing::WithParamInterface<DoublerCase> {};
}  // namespace

TEST_P(CoinDoublerLevels, AreTheLevelAfterTheArenaIndexAndFourAfterThatWrapped) {
    const DoublerCase c = GetParam();
    LoadedLevelManager& registry = run.registry();
    // Only the number of levels matters here, so entries without content will do.
    registry.arenaData.levels.resize(c.levels);
    registry.arenaIndex = c.arenaIndex;
    for (int index = 0; index < c.levels; ++index) {
        registry.levelIndex = index;
        EXPECT_EQ(ads->IsLevelToShowCoinDoublerOn(), index == c.first || index == c.second) << index;
    }
    // The list still holds two entries after one call per level, so each call has to rebuild it
    // and not add to it.
    EXPECT_EQ(ads->showCoinDoubleOnLevelIndexes, (std::vector<int>{c.first, c.second}));
}

// The first index is arena index plus one and the second is four further on, both wrapped at the
// number of levels. With 10 levels, arena 9 gives 10, so 0, then 4. With 3 levels, arena 0 gives
// 1, then 5, so 2. A single level gives 0 twice.
INSTANTIATE_TEST_SUITE_P(Arenas, CoinDoublerLevels,
                         ::testing::Values(DoublerCase{10, 0, 1, 5}, DoublerCase{10, 9, 0, 4}, DoublerCase{3, 0, 1, 2},
                                           DoublerCase{1, 4, 0, 0}));

// Without levels there is no number to wrap at, and a remainder by zero is undefined in C++, so
// the answer has to be no before any index is worked out.
TEST_F(Ads, AnArenaWithoutLevelsOffersNoCoinDoubler) {
    run.registry().arenaData.levels.clear();
    EXPECT_FALSE(ads->IsLevelToShowCoinDoublerOn());
}
