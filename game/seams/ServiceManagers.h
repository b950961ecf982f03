#pragma once
// Stand-ins until the ad and analytics managers land: the boot scene's calls into them once
// the ad SDK is ready. The ad loaders start nothing yet; the social SDK's start-up callback
// activates the app, which is what it is there for.
struct AdManager {
    static void InitializeInterstitialAds() {}
    static void InitializeRewardedAds() {}
};

struct AnalyticsManager {
    static void SocialSdkInitCallback();
};
