/*
 * Runs ads from load to close and hands control back to the game afterwards. The Initialize
 * methods store event handlers in the ad service and start the first load; a Show method then
 * mutes the sound, marks its kind as showing and arms a time-out. The hidden event, a display
 * failure and the time-out all lead to one finishing method per kind, which lets only the first
 * through by testing and clearing that mark. Finishing an interstitial resumes the round set-up,
 * while finishing a rewarded ad pays the reward or sends the waiting screen down its no-reward
 * path.
 */
#include "game/services/AdManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/locale/Format.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Platform.h"
#include "engine/settings/Settings.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"
#include "game/seams/CosmeticUnlockScreen.h"
#include "game/services/RemoteSettingsManager.h"
#include "game/services/ServiceTunables.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
constexpr const char* kLog = "AdManager";

// Looked up afresh on each call and null without a current world or a registered service, so
// callers test the result before using it.
AdService* Ads() { return World::HasCurrent() ? World::Current().GetSystem<AdService>() : nullptr; }

void MuteAll(bool muted) {
    if (!World::HasCurrent()) return;
    if (auto* audio = World::Current().GetSystem<AudioSystem>()) muted ? audio->MuteAll() : audio->UnmuteAll();
}

// Without a GameManager the flag is skipped, so closing an ad still runs through to its end.
void SetShowingAd(bool showing) {
    if (GameManager* game = GameManager::NullProofI()) game->showingAd = showing;
}

void ResetAdSettings() {
    if (GameManager* game = GameManager::NullProofI()) game->ResetAdSettings();
}

void DoUiAction(UiManager::UiActions action) {
    if (UiManager* ui = UiManager::i.Get()) ui->DoUiAction(action);
}

/// A unit id setting replaces the authored one; ids are not secrets but stay out of the logs.
void TakeSetting(const Settings* settings, const char* key, std::string& unit) {
    // Without settings, or without this key, the authored unit id stays in place.
    if (settings && settings->Has(key)) unit = settings->GetString(key);
}
}  // namespace

Handle<AdManager> AdManager::i;

void AdManager::Awake() {
    // When the singleton claim fails, nothing further is set up on this instance.
    if (!ClaimSingleton(i, this, KeepOnLoad::Always)) return;
    LogInfo(kLog, "Admanager Init");
    const auto* settings = object().world().GetSystem<Settings>();
    TakeSetting(settings, "androidInterstitialAdUnitId", androidInterstitialAdUnitId);
    TakeSetting(settings, "androidRewardedAdUnitId", androidRewardedAdUnitId);
    TakeSetting(settings, "androidBannerAdUnitId", androidBannerAdUnitId);
}

// --- Loading ----------------------------------------------------------------------------------

void AdManager::RetryLoad(void (AdManager::*load)()) {
    // Scaled time: while play is paused the retry waits too.
    Tweens().DelayedCall(servicetunables::kAdLoadRetrySeconds, [this, load] { (this->*load)(); },
                         {.clock = TweenClock::Scaled, .owner = &object()});
}

void AdManager::InitializeInterstitialAds() {
    AdService* ads = Ads();
    if (!ads) return;
    LogInfo(kLog, "Initializing interstitial ads");
    // The handlers live in the ad service, so they hold a Handle and test it before touching the
    // manager instead of capturing a bare pointer.
    Handle<AdManager> self(this);
    AdEvents& events = ads->interstitialEvents();
    // A failed retry raises this event again, so loading is attempted once per delay until one
    // succeeds.
    events.loadFailed = [self](const std::string&, int errorCode) {
        LogInfo(kLog, "OnInterstitialFailedEvent - errorCode: ", errorCode);
        if (self) self->RetryLoad(&AdManager::LoadInterstitial);
    };
    // An ad that could not be displayed still has to finish the show, because the round set-up
    // continues only from FinishInterstitialDisplay.
    events.displayFailed = [self](const std::string&, int errorCode) {
        LogInfo(kLog, "InterstitialFailedToDisplayEvent - errorCode: ", errorCode);
        if (!self) return;
        self->LoadInterstitial();
        self->FinishInterstitialDisplay();
    };
    events.hidden = [self](const std::string&) {
        if (!self) return;
        self->LoadInterstitial();
        self->FinishInterstitialDisplay();
    };
    // Loading comes after the handlers are in place, so a failure reported at once still schedules
    // a retry.
    LoadInterstitial();
}

void AdManager::InitializeRewardedAds() {
    AdService* ads = Ads();
    if (!ads) return;
    Handle<AdManager> self(this);
    AdEvents& events = ads->rewardedEvents();
    events.loadFailed = [self](const std::string&, int errorCode) {
        LogInfo(kLog, "OnRewardedAdFailedEvent - errorCode: ", errorCode);
        if (self) self->RetryLoad(&AdManager::LoadRewardedAd);
    };
    // A display failure takes the same path as a normal close. With no reward reported, the
    // waiting screen gets its no-reward ending.
    events.displayFailed = [self](const std::string&, int errorCode) {
        LogInfo(kLog, "OnRewardedAdFailedToDisplayEvent - errorCode: ", errorCode);
        if (self) self->OnRewardedAdDismissedEvent();
    };
    events.displayed = [](const std::string&) { LogInfo(kLog, "OnRewardedAdDisplayedEvent"); };
    events.clicked = [](const std::string&) { LogInfo(kLog, "OnRewardedAdClickedEvent"); };
    events.hidden = [self](const std::string&) {
        if (self) self->OnRewardedAdDismissedEvent();
    };
    // Earning only sets a flag here; payment waits for the close. The usual order is
    // ShowRewardedAd clearing the flag, this event setting it, and the hidden event leading to
    // OnRewardedAdDismissedEvent, which reads it.
    events.rewardReceived = [self](const std::string&, const AdReward& reward) {
        if (!self) return;
        if (!self->rewardedShowing) {
            // The close already decided this show; paying now could pay a second time.
            LogWarning(kLog, "a reward arrived after its rewarded ad closed; not paid");
            return;
        }
        self->rewardShouldBeGiven = true;
        LogInfo(kLog, "OnRewardedAdReceivedRewardEvent | Reward type: ", EnumToString(self->rvReward),
                " | Label: ", reward.label, " | Amount: ", reward.amount);
    };
    LoadRewardedAd();
}

void AdManager::LoadInterstitial() {
    if (AdService* ads = Ads()) ads->LoadInterstitial(androidInterstitialAdUnitId);
}

void AdManager::LoadRewardedAd() {
    if (AdService* ads = Ads()) ads->LoadRewardedAd(androidRewardedAdUnitId);
}

// --- Interstitials ----------------------------------------------------------------------------

bool AdManager::ShouldDisplayAnyAds() {
    auto* platform = World::HasCurrent() ? World::Current().GetSystem<Platform>() : nullptr;
    return platform && platform->IsMobile();
}

// These three thresholds are read from the current remote settings at each call, so changed values
// apply from the next check.
float AdManager::InterstitialFirstBoot() const { return RemoteSettingsManager::Current().InterstitialFirstBoot; }
float AdManager::InterstitialDelay() const { return RemoteSettingsManager::Current().AdsTimeTimeout; }
float AdManager::MinLevelToShowAd() const { return static_cast<float>(RemoteSettingsManager::Current().MinLevelToShowAd); }

// Values equal to a threshold pass: with a delay of 60, a timer at 59.5 refuses the ad and one at
// 60 allows it. The level minimum applies to one-player fights alone, and there a missing level
// registry refuses the ad.
bool AdManager::ShouldDisplayInterstitialAds() const {
    AdService* ads = Ads();
    GameManager* game = GameManager::NullProofI();
    if (!ads || !game || !ads->IsInterstitialReady(androidInterstitialAdUnitId)) return false;
    if (game->floatSettings["totalTimePlayed"] < InterstitialFirstBoot()) return false;
    if (game->floatSettings["currentAdsTimeTimeout"] < InterstitialDelay()) return false;
    if (game->currentGameMode != GameManager::GameMode::OnePlayer) return true;
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    return registry && registry->levelNumber >= MinLevelToShowAd();
}

void AdManager::ShowInterstitial() {
    MuteAll(true);
    // Must be set before any path that finishes the show, including the one without a service
    // below, because FinishInterstitialDisplay returns early while it is false and the round would
    // not go on.
    interstitialShowing = true;
    AdService* ads = Ads();
    if (!ads) {
        LogWarning(kLog, "no ad service to show an interstitial; the round goes on");
        return FinishInterstitialDisplay();
    }
    // Armed before the ad is shown, so a close reported during the show call finds the timer and
    // kills it.
    StartShowTimeout();
    ads->ShowInterstitial(androidInterstitialAdUnitId, "DEFAULT_INTERSTITIAL");
}

void AdManager::FinishInterstitialDisplay() {
    if (!interstitialShowing) {
        LogDebug(kLog, "a second close of one interstitial ignored");
        return;
    }
    // Cleared before the work below, so a further close event raised by these calls is ignored.
    interstitialShowing = false;
    showTimeout.Kill();
    LogInfo(kLog, "* FinishInterstitialDisplay");
    SetShowingAd(false);
    MuteAll(false);
    ResetAdSettings();
    // Comes last, so the round set-up starts with the sound back, showingAd cleared and the ad
    // settings reset.
    if (GameManager* game = GameManager::NullProofI()) game->PostAdRoundSetup();
}

// --- Rewarded videos --------------------------------------------------------------------------

bool AdManager::IsRewardedAdReady() const {
    AdService* ads = Ads();
    return ads && ads->IsRewardedAdReady(androidRewardedAdUnitId);
}

void AdManager::ShowRewardedAd(RewardedVideoRewards reward) {
    LogInfo(kLog, "ShowRewardedAd");
    rvReward = reward;
    // Clears what an earlier show left behind, so a reward counts only if it is reported during
    // this one.
    rewardShouldBeGiven = false;
    SetShowingAd(true);
    MuteAll(true);
    rewardedShowing = true;
    // The showing mark is already set, so this early exit passes the guard in
    // OnRewardedAdDismissedEvent and undoes the mute and showingAd set above.
    if (!IsRewardedAdReady()) {
        LogInfo(kLog, "Aborted - ShowRewardedAd due to no rewarded ad being ready");
        return OnRewardedAdDismissedEvent();
    }
    StartShowTimeout();
    // Ads() needs no null test here, since IsRewardedAdReady returns true only when there is a
    // service.
    Ads()->ShowRewardedAd(androidRewardedAdUnitId, "DEFAULT_REWARDED");
}

void AdManager::ShowRewardedAdForCosmeticUnlock(RewardedVideoRewards reward, EquippableType equippableType, int index) {
    LogInfo(kLog, "ShowRewardedAdForCosmeticUnlock");
    // Type and index are stored before the show because the payment happens at the close, which
    // reads them back from these fields.
    equippableTypeOfCosmeticUnlock = equippableType;
    indexOfCosmeticUnlock = index;
    ShowRewardedAd(reward);
}

void AdManager::FinishRewardedDisplay() {
    LogInfo(kLog, "FinishRewardedDisplay");
    SetShowingAd(false);
    MuteAll(false);
}

// Settles one rewarded show. The guard, the cleared mark and the killed timer come first, so
// neither a second close event nor the time-out can settle the same show again. Each kind then
// branches on whether the reward was earned; the ad settings are reset only on the earned
// branches.
void AdManager::OnRewardedAdDismissedEvent() {
    if (!rewardedShowing) {
        LogDebug(kLog, "a second close of one rewarded ad ignored");
        return;
    }
    rewardedShowing = false;
    showTimeout.Kill();
    // The next ad is requested whether or not this one earned its reward, so a later offer can
    // find one ready.
    LoadRewardedAd();
    FinishRewardedDisplay();
    bool earned = rewardShouldBeGiven;
    LogInfo(kLog, "OnRewardedAdDismissedEvent | Reward type: ", EnumToString(rvReward),
            " | rewardShouldBeGiven: ", earned ? "True" : "False");
    switch (rvReward) {
        case RewardedVideoRewards::cosmeticUnlock:
            // The unearned branches still call into the UI, because the screen that offered the ad
            // is waiting for an ending.
            if (!earned) return CosmeticUnlockScreen::DoEndOfCosmeticUnlockActions();
            ResetAdSettings();
            return RewardCosmeticUnlock(equippableTypeOfCosmeticUnlock, indexOfCosmeticUnlock);
        case RewardedVideoRewards::coinDoubler:
            if (!earned) {
                if (UiManager* ui = UiManager::i.Get()) ui->DoEndOfCoinDoublerActions();
                return;
            }
            ResetAdSettings();
            return RewardCoinDoubler();
        case RewardedVideoRewards::revive:
            if (!earned) return DoUiAction(UiManager::UiActions::LevelEndLostButtonsIn);
            RewardRevive();
            return ResetAdSettings();
    }
    // Reached only when rvReward holds none of the three listed values, as each case returns.
    LogError(kLog, "Error: rvReward default - rvReward: ", static_cast<int>(rvReward));
}

void AdManager::RewardRevive() {
    LogInfo(kLog, "RewardRevive");
    DoUiAction(UiManager::UiActions::DoRevive);
}

void AdManager::RewardCoinDoubler() {
    LogInfo(kLog, "RewardCoinDoubler");
    DoUiAction(UiManager::UiActions::DoCoinDoubler);
}

void AdManager::RewardCosmeticUnlock(EquippableType equippableType, int index) {
    CosmeticUnlockScreen::RewardCosmeticUnlock(equippableType, index);
}

void AdManager::StartShowTimeout() {
    // Both kinds of ad share this one timer, so a new show replaces any pending time-out. Unscaled
    // time keeps it running while the game is paused.
    showTimeout.Kill();
    showTimeout = Tweens().DelayedCall(servicetunables::kAdShowTimeoutSeconds, [this] { OnShowTimedOut(); },
                                       {.clock = TweenClock::Unscaled, .owner = &object()});
}

void AdManager::OnShowTimedOut() {
    LogWarning(kLog, "the ad service did not close its ad within ", servicetunables::kAdShowTimeoutSeconds,
               " s; the ad counts as closed without a reward");
    // If this raises the hidden event at once, that handler finishes the show and clears its mark,
    // and the matching branch below is skipped.
    if (AdService* ads = Ads()) ads->CloseAdOnScreen();
    if (interstitialShowing) {
        LoadInterstitial();
        FinishInterstitialDisplay();
    }
    if (rewardedShowing) {
        // Drops a reward reported before the time-out, so the dismissal takes the no-reward path.
        rewardShouldBeGiven = false;
        OnRewardedAdDismissedEvent();
    }
}

// --- Banner and the coin doubler --------------------------------------------------------------

void AdManager::ShowBannerAd() {
    AdService* ads = Ads();
    if (!ads) return;
    // The banner is created and coloured once; later calls only set the placement and show it
    // again.
    if (!bannersInitialized) {
        ads->CreateBanner(androidBannerAdUnitId, BannerPosition::BottomCenter);
        ads->SetBannerBackgroundColor(androidBannerAdUnitId, Color::Black());
        bannersInitialized = true;
    }
    ads->SetBannerPlacement(androidBannerAdUnitId, "DEFAULT_BANNER");
    ads->ShowBanner(androidBannerAdUnitId);
}

void AdManager::HideBannerAd() {
    // Before the first ShowBannerAd there is no banner to hide, so the call does nothing.
    if (AdService* ads = Ads(); ads && bannersInitialized) ads->HideBanner(androidBannerAdUnitId);
}

bool AdManager::IsLevelToShowCoinDoublerOn() {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return false;
    int levels = static_cast<int>(registry->arenaData.levels.size());
    if (levels < 1) {
        LogWarning(kLog, "the loaded arena has no levels; no coin doubler");
        return false;
    }
    // With ten levels and an arenaIndex of 2, first is 3 and second is 7, so the doubler is
    // offered at levelIndex 3 and 7. Higher arena indexes wrap back into 0 to 9.
    int first = Quor::Utils::WrapIntInRange(registry->arenaIndex + 1, 0, levels - 1);
    int second = Quor::Utils::WrapIntInRange(first + 4, 0, levels - 1);
    showCoinDoubleOnLevelIndexes = {first, second};
    LogInfo(kLog, Format("arenaIndex: {0} | levelindex: {1} | numberOfLevelsInArena: {2}",
                         {registry->arenaIndex, registry->levelIndex, levels}));
    LogInfo(kLog, Format("show indexes: {0} & {1}", {first, second}));
    return registry->levelIndex == first || registry->levelIndex == second;
}
