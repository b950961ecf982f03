/*
 * Drives AdService through loading, showing, closing and expiry and compares the exact order of
 * its callbacks. Requests change state or queue work, and the callbacks arrive while a later frame
 * runs, so a test steps the world with Frames, a quarter of a second each, before it reads the
 * list of events. Record ties both ad kinds to that one shared list, and Take empties it between
 * steps. ScriptLoad and ScriptShow decide the outcome of a coming load or show, and a shown ad
 * must be loaded again before the next show.
 */
#include "engine/sdk/AdService.h"

#include "SdkFixture.h"

using namespace engine;
using namespace sdktest;

namespace {
const std::string kInterstitial = "unit-inter-0001";
const std::string kRewarded = "unit-reward-0002";
const std::string kBanner = "unit-banner-0003";

class AdTest : public SdkTest {
protected:
    AdTest() : ads(world.AddSystem<AdService>()) {
        Record("interstitial", ads.interstitialEvents());
        Record("rewarded", ads.rewardedEvents());
        ads.SetSdkKey("SECRET_sdk_key_must_never_be_logged");
        ads.Initialize();
        Frames(1);
    }

    void Record(const std::string& kind, AdEvents& e) {
        // kind is copied because it refers to a temporary that is gone once Record returns, and
        // each handler then keeps its own copy of note. A failed rewarded load with code 204 is
        // logged as "rewarded.loadFailed 204".
        auto note = [this, kind](const std::string& what) { events.push_back(kind + "." + what); };
        e.loaded = [note](const std::string&) { note("loaded"); };
        e.loadFailed = [note](const std::string&, int code) { note("loadFailed " + std::to_string(code)); };
        e.displayed = [note](const std::string&) { note("displayed"); };
        e.displayFailed = [note](const std::string&, int code) { note("displayFailed " + std::to_string(code)); };
        e.clicked = [note](const std::string&) { note("clicked"); };
        e.hidden = [note](const std::string&) { note("hidden"); };
        e.revenuePaid = [note](const std::string&, double) { note("revenue"); };
        e.rewardReceived = [note](const std::string&, const AdReward& r) {
            note("reward " + r.label + " x" + std::to_string(r.amount));
        };
    }
    // The list is left empty, so the next check sees only events that came after this call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    /// Loads a rewarded ad with the default delay and runs frames until it is ready.
    void LoadRewardedAndWait() {
        ads.LoadRewardedAd(kRewarded);
        Frames(8);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(ads.IsRewardedAdReady(kRewarded));
        // Drops the loaded event so that it does not lead the caller's expected list.
        Take();
    }

    AdService& ads;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(AdTest, InitialisedEventComesOnALaterFrameNotInsideTheCall) {
    AdService& fresh = world.AddSystem<AdService>();
    bool initialised = false;
    fresh.SetInitializedHandler([&] { initialised = true; });
    fresh.Initialize();
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(fresh.IsInitialized());
    Frames(1);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(fresh.IsInitialized());
}

TEST_F(AdTest, LoadBeforeInitialisationFails) {
    AdService& fresh = world.AddSystem<AdService>();
    // The prefix keeps these events apart from those of the fixture's service, which share the
    // list.
    Record("fresh", fresh.rewardedEvents());
    fresh.LoadRewardedAd(kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"fresh.loadFailed " + std::to_string(sdkconfig::kAdErrorNotInitialised)});
    EXPECT_FALSE(fresh.IsRewardedAdReady(kRewarded));
}

TEST_F(AdTest, LoadFailureThenRetryGivesAReadyAd) {
    // Scripted loads are used in order: the first request fails with 204 after 1 s, the retry
    // succeeds after 0.5 s.
    ads.ScriptLoad(kInterstitial, {false, 204, 1.0});
    ads.ScriptLoad(kInterstitial, {true, 0, 0.5});
    // Replaces the handler set by Record, so it has to log the failure itself. It also starts a
    // load from inside a callback, which the service must allow.
    ads.interstitialEvents().loadFailed = [&](const std::string& unit, int code) {
        events.push_back("interstitial.loadFailed " + std::to_string(code));
        ads.LoadInterstitial(unit);  // the game retries
    };
    ads.LoadInterstitial(kInterstitial);
    Frames(3);  // 0.75 s: still loading
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
    Frames(1);  // 1.0 s: the failure
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loadFailed 204"});
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
    Frames(2);  // the retry's 0.5 s
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loaded"});
    EXPECT_TRUE(ads.IsInterstitialReady(kInterstitial));
    EXPECT_EQ(ads.loadCount(kInterstitial), 2);
}

TEST_F(AdTest, WatchedRewardedAdPaysItsRewardBeforeTheCloseEvenWhilePaused) {
    LoadRewardedAndWait();
    world.time().timeScale = 0;  // the game pauses while the ad shows; the ad runs on unscaled time
    ads.ScriptShow(kRewarded, {AdShowOutcome::Watched, 2.0, 0, {"gold", 500}});
    ads.ShowRewardedAd(kRewarded, "DEFAULT_REWARDED");
    ASSERT_TRUE(ads.adOnScreen());
    EXPECT_EQ(ads.adOnScreen()->placement, "DEFAULT_REWARDED");
    EXPECT_DOUBLE_EQ(ads.adOnScreen()->remainingSeconds, 2.0);
    // Each frame takes 0.25 s off: 1.75 remains after this one, 0.25 after the next six, and the
    // eighth ends the ad with the reward ahead of the close.
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.revenue"}));
    EXPECT_DOUBLE_EQ(ads.adOnScreen()->remainingSeconds, 1.75);
    Frames(6);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.reward gold x500", "rewarded.hidden"}));
    EXPECT_FALSE(ads.adOnScreen());
    EXPECT_FALSE(ads.IsRewardedAdReady(kRewarded));  // shown ads are used up
}

TEST_F(AdTest, EveryShowOutcomeEndsInItsEventSequence) {
    const std::string notReady = "displayFailed " + std::to_string(sdkconfig::kAdErrorNotReady);
    struct Case {
        const char* name;
        std::optional<AdShowOutcome> outcome;  // nothing: shown while no ad is ready
        std::vector<std::string> expected;
    } cases[] = {
        {"watched", AdShowOutcome::Watched, {"displayed", "revenue", "reward coins x1", "hidden"}},
        {"closed early", AdShowOutcome::ClosedEarly, {"displayed", "revenue", "hidden"}},
        {"display failed", AdShowOutcome::DisplayFailed, {"displayFailed 77"}},
        {"late reward", AdShowOutcome::LateReward, {"displayed", "revenue", "hidden", "reward coins x1"}},
        {"duplicate close", AdShowOutcome::DuplicateClose, {"displayFailed 77", "hidden"}},
        {"not ready", std::nullopt, {notReady}},
    };
    for (const auto& c : cases) {
        // Every show uses up its ad, so each scripted case loads a new one. The last case skips
        // that and counts on the case before it having left nothing ready.
        if (c.outcome) {
            LoadRewardedAndWait();
            // Code 77 and an empty reward go into each scripted show; 77 appears only where the
            // display fails, and the empty reward is paid as "coins x1".
            ads.ScriptShow(kRewarded, {*c.outcome, 1.0, 77, {}});
        }
        ads.ShowRewardedAd(kRewarded, "DEFAULT_REWARDED");
        Frames(8);
        std::vector<std::string> expected;
        for (const auto& e : c.expected) expected.push_back("rewarded." + e);
        EXPECT_EQ(Take(), expected) << c.name;
        EXPECT_FALSE(ads.adOnScreen()) << c.name;
    }
}

TEST_F(AdTest, ClosingEarlyPaysNothingAndAClickIsReported) {
    LoadRewardedAndWait();
    ads.ShowRewardedAd(kRewarded, "DEFAULT_REWARDED");
    Frames(2);
    ads.ClickAdOnScreen();
    ads.CloseAdOnScreen();
    EXPECT_TRUE(ads.adOnScreen());  // the close takes effect next frame, never inside the call
    // Runs the whole default show time and 1 s more, 0.25 s to a frame, so a reward paid by a
    // timer that kept running after the close would turn up in the list.
    Frames(sdkconfig::kAdShowSeconds / 0.25 + 4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.revenue", "rewarded.clicked",
                                                "rewarded.hidden"}));
}

TEST_F(AdTest, ASecondShowWhileOneIsOnScreenFailsAndAnExpiredAdCannotBeShown) {
    LoadRewardedAndWait();
    ads.LoadInterstitial(kInterstitial);
    // The list is not emptied after this load, so "interstitial.loaded" stands first below.
    Frames(8);
    ads.ShowRewardedAd(kRewarded, "DEFAULT_REWARDED");
    ads.ShowInterstitial(kInterstitial, "DEFAULT_INTERSTITIAL");
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial.loaded", "rewarded.displayed", "rewarded.revenue",
                                                "interstitial.displayFailed " +
                                                    std::to_string(sdkconfig::kAdErrorAlreadyShowing)}));
    // The rewarded ad has to be gone first, else the next show would fail with the already-showing
    // code instead of the not-ready one.
    ads.CloseAdOnScreen();
    Frames(1);
    Take();
    ads.ExpireAd(kInterstitial);
    EXPECT_FALSE(ads.IsInterstitialReady(kInterstitial));
    ads.ShowInterstitial(kInterstitial, "DEFAULT_INTERSTITIAL");
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.displayFailed " + std::to_string(sdkconfig::kAdErrorNotReady)});
}

TEST_F(AdTest, BannerIsCreatedOnceShownAndHidden) {
    // Showing a banner that does not exist only logs a hint; the count at the end confirms that it
    // created none.
    ads.ShowBanner(kBanner);
    EXPECT_EQ(ads.banner(kBanner), nullptr);
    EXPECT_NE(Log::TakeCaptured().find("CreateBanner first"), std::string::npos);
    ads.CreateBanner(kBanner, BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(kBanner, Color::Black());
    ads.SetBannerPlacement(kBanner, "DEFAULT_BANNER");
    ads.ShowBanner(kBanner);
    ASSERT_NE(ads.banner(kBanner), nullptr);
    EXPECT_TRUE(ads.banner(kBanner)->visible);
    EXPECT_EQ(ads.banner(kBanner)->backgroundColor, Color::Black());
    EXPECT_EQ(ads.banner(kBanner)->placement, "DEFAULT_BANNER");
    ads.HideBanner(kBanner);
    EXPECT_FALSE(ads.banner(kBanner)->visible);
    EXPECT_EQ(ads.bannerCreateCount(), 1);
}

TEST_F(AdTest, MediationDebuggerListsTheStateWithoutKeysOrUnitIds) {
    LoadRewardedAndWait();
    ads.LoadInterstitial(kInterstitial);
    ads.CreateBanner(kBanner, BannerPosition::BottomCenter);
    ads.ShowRewardedAd(kRewarded, "DEFAULT_REWARDED");
    std::string text = ads.ShowMediationDebugger();
    EXPECT_NE(text.find("SDK: initialised, key set"), std::string::npos) << text;
    EXPECT_NE(text.find("rewarded 1: on screen (loads 1, shows 1)"), std::string::npos) << text;
    EXPECT_NE(text.find("interstitial 1: loading"), std::string::npos) << text;
    EXPECT_NE(text.find("banner 1: hidden"), std::string::npos) << text;
    // Ten more seconds pass so that what is logged after the listing is searched too.
    Frames(40);
    std::string everything = text + Log::TakeCaptured();
    // Only the start of the key is searched for, so a shortened key would be caught as well.
    for (const std::string& secret : {std::string("SECRET_sdk_key"), kInterstitial, kRewarded, kBanner})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}
