/*
 * Runs two chains from Start that do not wait for each other. The ad SDK starts and, once it
 * reports back, brings up attribution, analytics, the social SDK and the ad loaders; meanwhile the
 * intro plays and the next scene is requested after it. DoFadeOut is the closing step and is
 * called from outside. Callbacks that may outlive the object hold a Handle and test it before use.
 */
#include "game/core/PreGameUiManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/settings/Settings.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/TweenGroup.h"

using namespace engine;

namespace {
constexpr const char* kBootScreen = "Pre Game Load";
constexpr float kGameSceneLoadDelay = 1;  // unscaled seconds after the intro
// Setting names of the two SDK keys (secrets: read as such, never logged).
constexpr const char* kAdSdkKeySetting = "adSdkKey";
constexpr const char* kAttributionKeySetting = "attributionApiKey";

Secret SecretSetting(World& world, const char* key) {
    const auto* settings = world.GetSystem<Settings>();
    return settings ? settings->GetSecret(key) : Secret();
}
}  // namespace

Handle<PreGameUiManager> PreGameUiManager::i;

void PreGameUiManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::Always); }

void PreGameUiManager::Start() {
    // A copy that does not hold the singleton slot stops here, so it neither sets up the ad SDK
    // nor plays the intro again.
    if (i.Get() != this) return;
    World& world = object().world();
    if (auto* ads = world.GetSystem<AdService>()) {
        // The handler is set before Initialize, so even a start-up that finishes at once is not
        // missed.
        ads->SetInitializedHandler([self = Handle<PreGameUiManager>(this)] {
            if (self) self->OnAdSdkInitialized();
        });
        ads->SetSdkKey(SecretSetting(world, kAdSdkKeySetting).Reveal());
        ads->Initialize();
    }
    TweenGroup::Play(object().FindChild(kBootScreen), "In", [self = Handle<PreGameUiManager>(this)] {
        if (self) self->StartPulse();
    });
}

void PreGameUiManager::StartPulse() {
    // Runs when the intro has ended. The delayed call names this object as its owner, which ties
    // the captured this to it.
    Tweens().DelayedCall(kGameSceneLoadDelay, [this] { FirstTransitionToTitleScreen(); }, {.owner = &object()});
}

void PreGameUiManager::FirstTransitionToTitleScreen() { object().world().LoadSceneAsync("Game"); }

void PreGameUiManager::OnAdSdkInitialized() {
    World& world = object().world();
    if (auto* attribution = world.GetSystem<Attribution>()) {
        Secret key = SecretSetting(world, kAttributionKeySetting);
        if (key.empty()) LogWarning("PreGameUiManager", "setting ", kAttributionKeySetting, " is missing: no install attribution");
        else attribution->Connect(key.Reveal());
    }
    if (auto* analytics = world.GetSystem<Analytics>())
        analytics->CheckAndFixDependencies([](DependencyStatus status) {
            // The flag is raised only for Available; any other status leaves it as it was and is
            // logged.
            if (status == DependencyStatus::Available) GameManager::analyticsReady = true;
            else LogError("PreGameUiManager", "analytics dependencies unavailable: ", EnumToString(status));
        });
    // An SDK that is already up only needs the activation call; otherwise Init gets a static
    // callback that does not depend on this object.
    if (auto* social = world.GetSystem<SocialSdk>()) {
        if (social->IsInitialized()) social->ActivateApp();
        else social->Init(&AnalyticsManager::SocialSdkInitCallback);
    }
    if (AdManager* ads = AdManager::i.Get()) {
        ads->InitializeInterstitialAds();
        ads->InitializeRewardedAds();
    }
}

void PreGameUiManager::DoFadeOut() {
    pulseTween.Kill();
    // The game flow is started before self is tested, so it goes on even if this object is gone by
    // the end of the fade. Destroy comes last because nothing here may touch the object after it.
    bool playing = TweenGroup::Play(object().FindChild(kBootScreen), "Out", [self = Handle<PreGameUiManager>(this)] {
        if (GameManager* game = GameManager::NullProofI()) game->FirstTransitionToTitleScreen();
        if (!self) return;
        self->pulseTween.Kill();
        self->object().world().Destroy(&self->object());
    });
    if (!playing) LogError("PreGameUiManager", "the boot screen has no \"Out\" group; the game flow does not start");
}
