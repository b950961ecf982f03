#pragma once
// The boot scene's root: starts the ad SDK (and, once it is ready, attribution, analytics,
// the social SDK and the ad loaders), plays the boot screen "Pre Game Load" in, pulses its
// title glow, loads the scene "Game" one second later and stays alive across the load until
// the hub's first level is built; then it fades the boot screen out, hands over to the game
// flow and destroys itself.
#include "engine/base/Json.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

class PreGameUiManager : public engine::Component {
public:
    static engine::Handle<PreGameUiManager> i;

    float pulseSpeed = 1;  // seconds of one glow fade
    float pulseMax = 1;    // glow alpha at the top of the pulse
    engine::TweenHandle pulseTween;

    static void Fields(engine::FieldList<PreGameUiManager>& f) {
        f("pulseSpeed", &PreGameUiManager::pulseSpeed)("pulseMax", &PreGameUiManager::pulseMax);
    }
    void Awake() override;
    void Start() override;
    /// Plays "Out" of "Pre Game Load"; at its end the game flow starts and the object goes.
    void DoFadeOut();

private:
    void StartPulse();
    void FirstTransitionToTitleScreen();
    void OnAdSdkInitialized();
};
