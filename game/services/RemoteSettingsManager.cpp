/*
 * Keeps one set of tuning values filled from the remote-configuration service, which the game
 * reads through Current(). Awake claims the singleton and starts the fetch, Start takes what the
 * service already holds, and a completed fetch of remote origin runs the same assignment again.
 * Two tables pair each key with the member it fills, so the assignment is just two loops. Each
 * reading is range-checked before it is stored.
 */
#include "game/services/RemoteSettingsManager.h"

#include <cmath>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/RemoteConfig.h"
#include "game/core/Singleton.h"
#include "game/services/ServiceTunables.h"

using namespace engine;

namespace {
constexpr const char* kLog = "RemoteSettingsManager";
constexpr float kSecondsPerMinute = 60;

using Values = RemoteSettingsManager::Values;
struct MinutesKey {
    const char* key;
    float Values::*field;
};
struct IntKey {
    const char* key;
    int Values::*field;
};
// Being in this table is what gives a value its minutes-to-seconds conversion; a plain number
// listed here would be multiplied by 60.
constexpr MinutesKey kMinutesKeys[] = {
    {"AdsTimeTimeout", &Values::AdsTimeTimeout},
    {"ReviewTimeBeforeFirst", &Values::ReviewTimeBeforeFirst},
    {"ReviewTimeBetween", &Values::ReviewTimeBetween},
    {"InterstitialFirstBoot", &Values::InterstitialFirstBoot},
};
constexpr IntKey kIntKeys[] = {
    {"MinLevelToShowAd", &Values::MinLevelToShowAd},
    {"GlobalAiDifficulty", &Values::GlobalAiDifficulty},
    {"ReviveLoseByThreshold", &Values::ReviveLoseByThreshold},
    {"MinLevelToShowEquipmentBoost", &Values::MinLevelToShowEquipmentBoost},
};

const Values kDefaults{};

RemoteConfig* Service(Object& object) { return object.world().GetSystem<RemoteConfig>(); }

// Both bounds are inclusive: 0 and 10080 minutes pass, while -1, 10081, NaN and infinity give the
// fallback.
float Minutes(const RemoteConfig& config, const char* key, float fallback) {
    float minutes = config.GetFloat(key, fallback);
    if (std::isfinite(minutes) && minutes >= 0 && minutes <= servicetunables::kMaxRemoteMinutes) return minutes;
    LogWarning(kLog, "remote value ", key, " = ", minutes, " is outside 0 to ", servicetunables::kMaxRemoteMinutes,
               " minutes; using the default ", fallback);
    return fallback;
}

// 0 and 1000 pass; -1 and 1001 give the fallback.
int Whole(const RemoteConfig& config, const char* key, int fallback) {
    int value = config.GetInt(key, fallback);
    if (value >= 0 && value <= servicetunables::kMaxRemoteInt) return value;
    LogWarning(kLog, "remote value ", key, " = ", value, " is outside 0 to ", servicetunables::kMaxRemoteInt,
               "; using the default ", fallback);
    return fallback;
}
}  // namespace

Handle<RemoteSettingsManager> RemoteSettingsManager::i;

// Returns a reference into the live manager, so a later assignment shows through it; callers
// should not keep it beyond the manager's life.
const RemoteSettingsManager::Values& RemoteSettingsManager::Current() { return i ? i->values : kDefaults; }

void RemoteSettingsManager::Awake() {
    if (!ClaimSingleton(i, this, KeepOnLoad::Always)) return;
    RemoteConfig* config = Service(object());
    if (!config) {
        LogWarning(kLog, "no remote-configuration service; the built-in defaults hold");
        return;
    }
    // The handler is set before the fetch starts, so a completion cannot be missed. It holds a
    // handle instead of a bare this, because the answer may come after the manager is gone.
    config->SetFetchCompletedHandler([self = Handle<RemoteSettingsManager>(this)](const ConfigResponse& response) {
        if (self) self->ApplyRemoteSettings(response);
    });
    // The service takes user and app attributes; this game sends none.
    config->FetchConfigs(Json::object(), Json::object());
}

void RemoteSettingsManager::Start() {
    // An instance that lost the claim in Awake takes no values.
    if (i.Get() == this) AssignRemoteValues();
}

void RemoteSettingsManager::ApplyRemoteSettings(const ConfigResponse& configResponse) {
    switch (configResponse.origin) {
        case ConfigOrigin::Default: LogInfo(kLog, "No settings loaded this session; using default values."); break;
        case ConfigOrigin::Cached:
            LogInfo(kLog, "No settings loaded this session; using cached values from a previous session.");
            break;
        case ConfigOrigin::Remote:
            LogInfo(kLog, "New settings loaded this session; update values accordingly.");
            AssignRemoteValues();
            break;
    }
}

void RemoteSettingsManager::AssignRemoteValues() {
    const RemoteConfig* config = Service(object());
    if (!config) return;
    // Defaults are kept in seconds, so they are divided by 60 to serve as a fallback in minutes,
    // and the result is multiplied back. The AdsTimeTimeout default goes 60 s to 1 minute to 60 s;
    // a remote 2.5 becomes 150 s.
    for (const MinutesKey& k : kMinutesKeys)
        values.*k.field = Minutes(*config, k.key, kDefaults.*k.field / kSecondsPerMinute) * kSecondsPerMinute;
    for (const IntKey& k : kIntKeys) values.*k.field = Whole(*config, k.key, kDefaults.*k.field);
}
