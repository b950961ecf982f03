#pragma once
// The only writer of the engine's time scale, the fixed physics step, the pitch and pause of
// the "Gameplay" audio bus and GameManager::gameplayPaused. Two slow-downs can overlap: the
// knock-out slow motion (a wait of game time, a freeze at 0, an eased return over real time)
// and the general slow-down of spring boards (an instant drop and an eased return). Play runs
// at the lower of the two times globalTimeScaleMulti. Pausing keeps the scale in force and
// freezes the three tweens; unpausing brings both back.
#include "engine/base/Json.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

class TimeManager : public engine::Component {
public:
    /// Tween id of the pending start of the knock-out slow motion.
    static constexpr int kKnockoutSlowDownDelayId = 10;

    static engine::Handle<TimeManager> i;

    float knockoutSlowStartDelay = 0;   // seconds of game time before the slow motion starts
    float knockoutSlowFreezeTime = 0;   // real seconds at scale 0, times the call's multiplier
    float knockoutSlowRestoreTime = 0;  // real seconds of the eased return, times the multiplier
    engine::AnimationCurve knockoutSlowCurve;
    bool rigidBodiesAreInterpolating = false;
    engine::TweenHandle knockoutSlowDownTween;
    engine::TweenHandle knockoutSlowDownDelayTween;
    float knockoutSlowDownTimescale = 1;
    float prePauseTimescale = 0;
    float minGameplayAudioPitch = 0.5f;          // bus pitch at scale 0
    float partialTeamKnockSlowdownMulti = 1;     // for knock-outs that leave the team standing
    float globalTimeScaleMulti = 1;
    engine::TweenHandle generalSlowDownTween;
    float generalSlowDownTimescale = 1;
    bool doInterpolatingSwitching = false;
    float originalFixedTime = 0.02f;  // seconds
    float increaseFixedTime = 0.01f;  // seconds, from a decisive hit until its slow motion starts

    static void Fields(engine::FieldList<TimeManager>& f);
    void Awake() override;

    /// Schedules the knock-out slow motion after knockoutSlowStartDelay of game time,
    /// replacing a pending one; with the flag the fixed step becomes increaseFixedTime now.
    void KnockoutSlowDown(float multi, bool increasePhysicsUpdateBeforeSlowDown);
    /// Freezes play now and returns to full speed along the curve over real time.
    void DoKnockoutSlowDown(float multi);
    /// Drops to 0 now and returns over `restoreTime` real seconds.
    void DoGeneralSlowDown(float restoreTime);
    void SetKnockoutSlowdownTimeScale(float value);
    void SetGeneralSlowdownTimeScale(float value);
    void MinimumSetTimeScale();
    /// Writes globalTimeScaleMulti × newTimeScale to the engine and re-pitches the gameplay bus.
    void SetTimeScale(float newTimeScale);
    void PauseGamePlay();
    void UnpauseGamePlay();
    /// Start delay + freeze + restore, without any multiplier.
    float TotalKnockoutSlowTime() const;
    float GlobalTimeScaleMulti() const { return globalTimeScaleMulti; }
    void SetGlobalTimeScaleMulti(float value);
    /// The engine's scale divided by the global multiplier.
    float UnscaledGlobalTimeScale() const;
    void SetRigidBodiesInterpolating(bool doInterpolate);

private:
    bool IsPaused() const;
    void SetPaused(bool paused);
};
