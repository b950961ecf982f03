#pragma once
// The game's three kinds of ad over the ad-mediation service: interstitials at the start of
// new fights (shown by the round set-up when ShouldDisplayInterstitialAds allows), rewarded
// videos that pay a revive, a coin doubling or a cosmetic unlock, and a bottom banner during
// one-player and competition fights. One interstitial and one rewarded ad are always loading
// or loaded; a failed load is tried again after a few seconds of game time (never while the
// game is paused). While an ad shows the game is muted and GameManager::showingAd is set, so
// the ad timer stands still.
//
// A rewarded ad's reward is decided when it closes, from what the service reported while it
// showed. Each show closes exactly once, whichever of its close events comes first: a second
// close event, a reward reported after the close, and a show the service never ends (closed
// after kAdShowTimeoutSeconds, without a reward) change nothing further, so a screen waiting
// for the close is never locked and no reward is paid twice.
//
// The manager sits on the boot scene's "AdManager" object and survives scene loads.
#include <string>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/base/Json.h"
#include "engine/tween/TweenHandle.h"
#include "game/seams/CustomizationManager.h"

class AdManager : public engine::Component {
public:
    enum class RewardedVideoRewards { revive = 0, coinDoubler = 1, cosmeticUnlock = 2 };

    static engine::Handle<AdManager> i;

    /// The ad units of each kind: authored, and replaced by the setting of the same name.
    std::string androidInterstitialAdUnitId = "interstitial";
    std::string androidRewardedAdUnitId = "rewarded";
    std::string androidBannerAdUnitId = "banner";
    RewardedVideoRewards rvReward = RewardedVideoRewards::revive;
    /// The service reported the reward earned during the rewarded ad now showing.
    bool rewardShouldBeGiven = false;
    EquippableType equippableTypeOfCosmeticUnlock = EquippableType::playerColor;
    int indexOfCosmeticUnlock = 0;
    bool bannersInitialized = false;
    std::vector<int> showCoinDoubleOnLevelIndexes;

    static void Fields(engine::FieldList<AdManager>& f) {
        f("androidInterstitialAdUnitId", &AdManager::androidInterstitialAdUnitId)(
            "androidRewardedAdUnitId", &AdManager::androidRewardedAdUnitId)("androidBannerAdUnitId",
                                                                            &AdManager::androidBannerAdUnitId);
    }
    void Awake() override;

    // --- Loading (from the ad service's initialisation on) ------------------------------------
    /// Subscribes to the interstitial events and loads the first interstitial.
    void InitializeInterstitialAds();
    /// Subscribes to the rewarded events and loads the first rewarded ad.
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();

    // --- Interstitials ------------------------------------------------------------------------
    /// Ads show on phones and tablets only.
    static bool ShouldDisplayAnyAds();
    /// An interstitial is loaded, the total play and the time since the last ad are long enough
    /// and, in one-player fights, the level number is high enough.
    bool ShouldDisplayInterstitialAds() const;
    /// Mutes the game and shows the loaded interstitial; its close (or failure, or time-out)
    /// continues the round set-up through FinishInterstitialDisplay.
    void ShowInterstitial();
    /// The interstitial closed: unmute, restart the ad timer, continue the round set-up. Once
    /// per show; later calls do nothing.
    void FinishInterstitialDisplay();
    /// Seconds of total play before any interstitial, since the last ad, and the lowest level.
    float InterstitialFirstBoot() const;
    float InterstitialDelay() const;
    float MinLevelToShowAd() const;

    // --- Rewarded videos ----------------------------------------------------------------------
    bool IsRewardedAdReady() const;
    /// Mutes the game and shows the rewarded ad for `reward`; not ready: the no-reward path at
    /// once. The close pays the reward or takes the screen's no-reward path.
    void ShowRewardedAd(RewardedVideoRewards reward);
    /// ShowRewardedAd for the unlock of item `index` of category `equippableType`.
    void ShowRewardedAdForCosmeticUnlock(RewardedVideoRewards reward, EquippableType equippableType, int index);
    void RewardRevive();
    void RewardCoinDoubler();
    void RewardCosmeticUnlock(EquippableType equippableType, int index);

    // --- Banner and the coin doubler ----------------------------------------------------------
    /// Creates the bottom banner on first use, then shows it.
    void ShowBannerAd();
    void HideBannerAd();
    /// Whether the level end offers the coin doubler on the loaded level: two levels an arena,
    /// the one after the arena's index and four after that, wrapped into the arena.
    bool IsLevelToShowCoinDoublerOn();

    const std::string& GetInterstitialAdUnitId() const { return androidInterstitialAdUnitId; }
    const std::string& GetRewardedAdUnitId() const { return androidRewardedAdUnitId; }
    const std::string& GetBannerAdUnitId() const { return androidBannerAdUnitId; }

private:
    /// The rewarded ad's close: load the next, unmute, then pay or not by the kind. Once per show.
    void OnRewardedAdDismissedEvent();
    void FinishRewardedDisplay();
    /// Closes the show the service has not ended in time, as closed without a reward.
    void StartShowTimeout();
    void OnShowTimedOut();
    void RetryLoad(void (AdManager::*load)());

    bool interstitialShowing = false;  // between ShowInterstitial and its one close
    bool rewardedShowing = false;      // between ShowRewardedAd and its one close
    engine::TweenHandle showTimeout;
};

template <>
struct engine::EnumNames<AdManager::RewardedVideoRewards> {
    using R = AdManager::RewardedVideoRewards;
    static constexpr EnumName<R> names[] = {
        {R::revive, "revive"}, {R::coinDoubler, "coinDoubler"}, {R::cosmeticUnlock, "cosmeticUnlock"}};
};
