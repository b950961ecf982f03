#pragma once
// Stand-ins until the ad, analytics and remote-settings managers land. Ads go through the
// engine's ad service with one interstitial unit, one rewarded unit and one banner: the round
// cycle's interstitial decision, the banner and the "rewarded ad loaded" test behave as the
// real manager's. A rewarded ad pays its revive or coin doubling when the ad reports the
// reward; the cosmetic unlock pays nothing yet. Analytics events go to the engine's analytics.
// Remote settings hold their built-in defaults.
#include <string>

#include "engine/scene/World.h"

class AdManager : public engine::System {
public:
    enum class RewardedVideoRewards { revive = 0, coinDoubler = 1, cosmeticUnlock = 2 };

    static constexpr const char* interstitialUnit = "interstitial";
    static constexpr const char* rewardedUnit = "rewarded";
    static constexpr const char* bannerUnit = "banner";

    bool rewardShouldBeGiven = false;
    bool bannersInitialized = false;

    /// The manager of the current World, made on first use.
    static AdManager& I();
    static void InitializeInterstitialAds();
    static void InitializeRewardedAds();
    /// Ads show only on phones and tablets.
    static bool ShouldDisplayAnyAds();
    /// An interstitial is loaded and the play and ad timers have run long enough.
    static bool ShouldDisplayInterstitialAds();
    /// Mutes everything and shows the loaded interstitial; its end continues the set-up.
    static void ShowInterstitial();
    /// The interstitial closed or failed: unmute, restart the ad timer, continue the round set-up.
    static void FinishInterstitialDisplay();
    static bool IsRewardedAdLoaded();
    static bool IsRewardedAdReady() { return IsRewardedAdLoaded(); }
    /// Shows the rewarded ad for `reward`. Its close pays the reward when the ad granted it, and
    /// otherwise goes on without it (the lose panel, or the level end's buttons back).
    static void ShowRewardedAd(RewardedVideoRewards reward);
    static void ShowBannerAd();
    static void HideBannerAd();
};

struct AnalyticsManager {
    static void SocialSdkInitCallback();
    /// Sent only once the analytics SDK reported ready.
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    /// The round results are not sent (the event was retired).
    static void LogRoundResultsEvent(int, int, const std::string&) {}
};

struct RemoteSettingsManager {
    static constexpr float ReviewTimeBeforeFirst = 600;  // seconds of play
    static constexpr float ReviewTimeBetween = 1800;     // seconds of play
    static constexpr int ReviveLoseByThreshold = 1;      // points
    static constexpr float InterstitialFirstBoot = 120;  // seconds of play
    static constexpr float InterstitialDelay = 60;       // seconds since the last ad
    static constexpr int MinLevelToShowAd = 1;
};
