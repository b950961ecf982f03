/*
 * Reduces two slow-down factors to one engine time scale. A knock-out schedules a delayed call
 * that zeroes its factor and tweens it back to 1; DoGeneralSlowDown does this at once for the
 * general factor. Tween steps pass through a setter to MinimumSetTimeScale, which hands the lower
 * factor to SetTimeScale for the multiplier, body interpolation and bus pitch. Pausing bypasses
 * the factors and writes 0 directly, so the tweens must stand still until the old scale is back.
 */
#include "game/core/TimeManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace {
constexpr const char* kGameplayBus = "Gameplay";

AudioSystem* Audio() { return World::Current().GetSystem<AudioSystem>(); }
}  // namespace

Handle<TimeManager> TimeManager::i;

void TimeManager::Fields(FieldList<TimeManager>& f) {
    using T = TimeManager;
    f("knockoutSlowStartDelay", &T::knockoutSlowStartDelay)("knockoutSlowFreezeTime", &T::knockoutSlowFreezeTime)(
        "knockoutSlowRestoreTime", &T::knockoutSlowRestoreTime)("knockoutSlowCurve", &T::knockoutSlowCurve)(
        "minGameplayAudioPitch", &T::minGameplayAudioPitch)(
        "partialTeamKnockSlowdownMulti", &T::partialTeamKnockSlowdownMulti)(
        "doInterpolatingSwitching", &T::doInterpolatingSwitching)("originalFixedTime", &T::originalFixedTime)(
        "increaseFixedTime", &T::increaseFixedTime);
}

void TimeManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::Always); }

void TimeManager::KnockoutSlowDown(float multi, bool increasePhysicsUpdateBeforeSlowDown) {
    knockoutSlowDownDelayTween.Kill();
    // On the scaled clock, a slow-down already in force stretches this wait.
    knockoutSlowDownDelayTween = Tweens().DelayedCall(
        knockoutSlowStartDelay, [this, multi] { DoKnockoutSlowDown(multi); },
        {.clock = TweenClock::Scaled, .id = kKnockoutSlowDownDelayId, .owner = &object()});
    if (increasePhysicsUpdateBeforeSlowDown) Time::SetFixedDeltaTime(increaseFixedTime);
}

void TimeManager::DoKnockoutSlowDown(float multi) {
    // The tween reads its start through the getter, so the factor has to be 0 first; that value
    // also holds the freeze during the tween's delay.
    SetKnockoutSlowdownTimeScale(0);
    knockoutSlowDownTween.Kill();
    // At scale 0 a scaled tween would never advance, so this one uses real time. With multi 2, a
    // freeze of 0.1 and a restore of 0.5 become 0.2 and 1.0 seconds.
    knockoutSlowDownTween = Tweens().To<float>(
        [this] { return knockoutSlowDownTimescale; }, [this](float s) { SetKnockoutSlowdownTimeScale(s); }, 1.f,
        {.duration = knockoutSlowRestoreTime * multi,
         .delay = knockoutSlowFreezeTime * multi,
         .curve = knockoutSlowCurve,
         .clock = TweenClock::Unscaled,
         .owner = &object()});
    // Ends the finer step that KnockoutSlowDown may have set for the wait.
    Time::SetFixedDeltaTime(originalFixedTime);
}

void TimeManager::DoGeneralSlowDown(float restoreTime) {
    SetGeneralSlowdownTimeScale(0);
    // Without the kill, two tweens would write the same factor.
    generalSlowDownTween.Kill();
    generalSlowDownTween = Tweens().To<float>(
        [this] { return generalSlowDownTimescale; }, [this](float s) { SetGeneralSlowdownTimeScale(s); }, 1.f,
        {.duration = restoreTime, .curve = knockoutSlowCurve, .clock = TweenClock::Unscaled, .owner = &object()});
}

void TimeManager::SetKnockoutSlowdownTimeScale(float value) {
    knockoutSlowDownTimescale = value;
    MinimumSetTimeScale();
}

void TimeManager::SetGeneralSlowdownTimeScale(float value) {
    generalSlowDownTimescale = value;
    MinimumSetTimeScale();
}

void TimeManager::MinimumSetTimeScale() { SetTimeScale(std::min(generalSlowDownTimescale, knockoutSlowDownTimescale)); }

void TimeManager::SetTimeScale(float newTimeScale) {
    float s = globalTimeScaleMulti * newTimeScale;
    // Visits the bodies when the scale crosses 1, not at each tween step: 0.4 to 0.5 changes
    // nothing.
    if (doInterpolatingSwitching && (s < 1) != rigidBodiesAreInterpolating) SetRigidBodiesInterpolating(s < 1);
    Time::SetTimeScale(s);
    // Scale 0.5 with a minimum pitch of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; scales above 1 keep
    // pitch 1.
    if (AudioSystem* audio = Audio())
        audio->SetBusPitch(kGameplayBus, minGameplayAudioPitch + (1 - minGameplayAudioPitch) * std::clamp(s, 0.f, 1.f));
}

bool TimeManager::IsPaused() const {
    GameManager* game = GameManager::NullProofI();
    return game && game->gameplayPaused;
}

void TimeManager::SetPaused(bool paused) {
    if (GameManager* game = GameManager::NullProofI()) game->gameplayPaused = paused;
}

void TimeManager::PauseGamePlay() {
    // A second pause would store the paused scale of 0 as the one to return to.
    if (IsPaused()) return;
    SetPaused(true);
    // Read before the scale becomes 0, with the multiplier divided out because SetTimeScale
    // applies it again: at multiplier 2 and factor 0.5 the engine runs at 1, 0.5 is stored, and 2
    // * 0.5 restores 1.
    prePauseTimescale = UnscaledGlobalTimeScale();
    knockoutSlowDownDelayTween.Pause();
    knockoutSlowDownTween.Pause();
    generalSlowDownTween.Pause();
    SetTimeScale(0);
    if (AudioSystem* audio = Audio()) audio->PauseBus(kGameplayBus);
}

void TimeManager::UnpauseGamePlay() {
    if (!IsPaused()) return;
    SetPaused(false);
    SetTimeScale(prePauseTimescale);
    knockoutSlowDownDelayTween.Play();
    knockoutSlowDownTween.Play();
    generalSlowDownTween.Play();
    if (AudioSystem* audio = Audio()) audio->UnpauseBus(kGameplayBus);
}

float TimeManager::TotalKnockoutSlowTime() const {
    return knockoutSlowStartDelay + knockoutSlowFreezeTime + knockoutSlowRestoreTime;
}

void TimeManager::SetGlobalTimeScaleMulti(float value) {
    globalTimeScaleMulti = value;
    // Writing the scale while paused would run play with the pause flag still set; the
    // unpause brings full speed at the new multiplier instead.
    if (IsPaused()) prePauseTimescale = 1;
    else SetTimeScale(1);
}

float TimeManager::UnscaledGlobalTimeScale() const {
    return globalTimeScaleMulti == 0 ? 0 : Time::timeScale() / globalTimeScaleMulti;
}

void TimeManager::SetRigidBodiesInterpolating(bool doInterpolate) {
    rigidBodiesAreInterpolating = doInterpolate;
    // Reaches just the bodies found at this moment; kinematic ones keep their setting.
    for (Rigidbody* body : World::Current().FindObjectsOfType<Rigidbody>(true))
        if (!body->isKinematic())
            body->SetInterpolation(doInterpolate ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None);
}
