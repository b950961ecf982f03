/*
 * Runs the ad flow between the engine's ad service and the game, and passes analytics events on.
 * Each full-screen ad ends in one finishing step that is reached whether the ad was closed or
 * failed to show, so the game always gets its turn back; that step also loads the next ad. The
 * manager lives as a system of the current World and holds just the reward flag and the banner
 * flag. InitializeInterstitialAds has to run before an interstitial is shown, because it installs
 * the handlers that resume the round.
 */
#include "game/seams/ServiceManagers.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/SocialSdk.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
// Gives null when there is no World or no ad service, so callers test one pointer for both.
AdService* Ads() { return World::HasCurrent() ? World::Current().GetSystem<AdService>() : nullptr; }

void MuteAll(bool muted) {
    if (auto* audio = World::Current().GetSystem<AudioSystem>()) muted ? audio->MuteAll() : audio->UnmuteAll();
}
}  // namespace

AdManager& AdManager::I() {
    World& world = World::Current();
    if (AdManager* ads = world.GetSystem<AdManager>()) return *ads;
    return world.AddSystem<AdManager>();
}

void AdManager::InitializeInterstitialAds() {
    AdService* ads = Ads();
    if (!ads) return;
    // A failed display must continue the round just as a closed ad does, otherwise the set-up
    // would wait forever.
    ads->interstitialEvents().hidden = [](const std::string&) { FinishInterstitialDisplay(); };
    ads->interstitialEvents().displayFailed = [](const std::string&, int) { FinishInterstitialDisplay(); };
    ads->LoadInterstitial(interstitialUnit);
}

void AdManager::InitializeRewardedAds() {
    if (AdService* ads = Ads()) ads->LoadRewardedAd(rewardedUnit);
}

bool AdManager::ShouldDisplayAnyAds() {
    auto* platform = World::HasCurrent() ? World::Current().GetSystem<Platform>() : nullptr;
    return platform && platform->IsMobile();
}

bool AdManager::ShouldDisplayInterstitialAds() {
    AdService* ads = Ads();
    GameManager* game = GameManager::NullProofI();
    if (!ads || !game || !ads->IsInterstitialReady(interstitialUnit)) return false;
    // Both timers must pass: with limits of 120 and 60 seconds, 130 seconds played and 45 since
    // the last ad still gives false.
    bool timers = game->floatSettings["totalTimePlayed"] >= RemoteSettingsManager::InterstitialFirstBoot &&
                  game->floatSettings["currentAdsTimeTimeout"] >= RemoteSettingsManager::InterstitialDelay;
    // The minimum level applies to one-player games alone; other modes have only the timers to
    // meet.
    if (game->currentGameMode != GameManager::GameMode::OnePlayer) return timers;
    LoadedLevelManager* registry = LoadedLevelManager::I();
    return timers && registry && registry->levelNumber >= RemoteSettingsManager::MinLevelToShowAd;
}

// Muting comes first because, without an ad service, the finishing step runs at once and lifts the
// mute again.
void AdManager::ShowInterstitial() {
    MuteAll(true);
    if (AdService* ads = Ads()) ads->ShowInterstitial(interstitialUnit, "DEFAULT_INTERSTITIAL");
    else FinishInterstitialDisplay();
}

void AdManager::FinishInterstitialDisplay() {
    GameManager* game = GameManager::NullProofI();
    if (!game) return;
    game->showingAd = false;
    MuteAll(false);
    game->ResetAdSettings();
    if (AdService* ads = Ads()) ads->LoadInterstitial(interstitialUnit);
    // Comes last, so the round continues with the sound back and the ad timer already reset.
    game->PostAdRoundSetup();
}

bool AdManager::IsRewardedAdLoaded() {
    AdService* ads = Ads();
    return ads && ads->IsRewardedAdReady(rewardedUnit);
}

namespace {
// Turns the reward flag into a UI action. An unpaid revive brings the lost-level buttons in, an
// unpaid coin doubler runs its ending actions, and a cosmetic unlock matches no branch. The flag
// is cleared afterwards so one reward cannot pay twice.
void CloseRewardedAd(AdManager::RewardedVideoRewards reward) {
    UiManager* ui = UiManager::i.Get();
    if (!ui) return;
    bool paid = AdManager::I().rewardShouldBeGiven;
    using R = AdManager::RewardedVideoRewards;
    using A = UiManager::UiActions;
    if (reward == R::revive) ui->DoUiAction(paid ? A::DoRevive : A::LevelEndLostButtonsIn);
    else if (reward == R::coinDoubler && paid) ui->DoUiAction(A::DoCoinDoubler);
    else if (reward == R::coinDoubler) ui->DoEndOfCoinDoublerActions();
    AdManager::I().rewardShouldBeGiven = false;
}
}  // namespace

void AdManager::ShowRewardedAd(RewardedVideoRewards reward) {
    // Clears a reward left from an earlier show before this one can close.
    I().rewardShouldBeGiven = false;
    AdService* ads = Ads();
    if (!ads) {
        CloseRewardedAd(reward);
        return;
    }
    // One close per show, whichever of the close events comes first.
    auto closed = std::make_shared<bool>(false);
    // The two handlers hold separate copies of this lambda, so the closed flag is shared through a
    // pointer; a plain captured bool would let each copy close once.
    auto close = [closed, reward] {
        if (*closed) return;
        *closed = true;
        CloseRewardedAd(reward);
        InitializeRewardedAds();
    };
    // Receiving the reward only sets the flag; the payment waits for the close. The handlers are
    // replaced on each show because they carry that show's reward.
    ads->rewardedEvents().rewardReceived = [](const std::string&, const AdReward&) { I().rewardShouldBeGiven = true; };
    ads->rewardedEvents().hidden = [close](const std::string&) { close(); };
    ads->rewardedEvents().displayFailed = [close](const std::string&, int) { close(); };
    ads->ShowRewardedAd(rewardedUnit, "DEFAULT_REWARDED");
}

void AdManager::ShowBannerAd() {
    AdService* ads = Ads();
    if (!ads) return;
    AdManager& self = I();
    // The banner is created once per manager; later calls only set its placement and show it
    // again.
    if (!self.bannersInitialized) {
        ads->CreateBanner(bannerUnit, BannerPosition::BottomCenter);
        ads->SetBannerBackgroundColor(bannerUnit, Color::Black());
        self.bannersInitialized = true;
    }
    ads->SetBannerPlacement(bannerUnit, "DEFAULT_BANNER");
    ads->ShowBanner(bannerUnit);
}

void AdManager::HideBannerAd() {
    if (AdService* ads = Ads(); ads && I().bannersInitialized) ads->HideBanner(bannerUnit);
}

void AnalyticsManager::SocialSdkInitCallback() {
    if (auto* social = World::Current().GetSystem<SocialSdk>(); social && social->IsInitialized()) social->ActivateApp();
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    // Events logged before analytics is ready are dropped, not queued.
    if (!GameManager::analyticsReady) return;
    if (auto* analytics = World::Current().GetSystem<Analytics>()) analytics->LogEvent(name, parameter, value);
}
