#pragma once
// The tuning values that can change without an app update: ad pacing, the store-review
// timing, the revive threshold and the AI difficulty. Fetched once per run from the
// remote-configuration service: the values the service has at hand (cached from an earlier
// run, or the built-in defaults) are taken when the manager starts, and fresh ones replace
// them when the fetch brings remote values. Durations arrive in minutes and are kept in
// seconds. A remote value of the wrong type or out of range gives its default, with a log
// line naming the key. The manager sits on the boot scene's "RemoteSettingsManager" object and
// survives scene loads.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
struct ConfigResponse;
}

class RemoteSettingsManager : public engine::Component {
public:
    /// The values as the game reads them; durations in seconds. The initialisers are the
    /// built-in defaults.
    struct Values {
        float AdsTimeTimeout = 60;          // since the last ad, before an interstitial
        float ReviewTimeBeforeFirst = 600;  // of play, before the first store-review prompt
        float ReviewTimeBetween = 1800;     // of play, between later prompts
        float InterstitialFirstBoot = 120;  // of total play, before any interstitial
        int MinLevelToShowAd = 1;           // lowest one-player level number with interstitials
        int GlobalAiDifficulty = 1;         // index of the AI's fight data
        int ReviveLoseByThreshold = 1;      // largest point gap of a lost fight offering a revive
        int MinLevelToShowEquipmentBoost = 1;
    };

    static engine::Handle<RemoteSettingsManager> i;
    Values values;

    /// The running manager's values, or the built-in defaults when there is none.
    static const Values& Current();

    /// Registers the singleton, subscribes to the fetch's completion and starts the one fetch.
    void Awake() override;
    /// Takes whatever the service holds now (cached or default values).
    void Start() override;
    /// The fetch's completion: logs where the values came from; remote values are taken.
    void ApplyRemoteSettings(const engine::ConfigResponse& configResponse);
    /// Reads the eight keys from the service's current configuration, each with its default.
    void AssignRemoteValues();
};
