#pragma once
// Local stand-in for the remote-configuration service. The "server" is a local JSON file of
// keys and values; a successful fetch replaces the app configuration with it and caches it in
// the data directory, so the next run starts from the cached values, as the real service does.
// Offline (or when the server file is missing or malformed) a fetch completes with the cached
// values when there are any and the defaults otherwise. The completion always comes, on the
// main thread, after the configured delay of unscaled time.
//
// Remote values are outside input: a getter whose value has the wrong type or is out of range
// returns the caller's default and logs the key and the value.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/ServiceSystem.h"

namespace engine {

/// Where the current configuration came from; the numbers are the service's.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

struct RemoteConfigDef {
    std::string serverFile;  // the local "server": a JSON object of key: value
    std::string cacheFile;   // the last fetched values; empty: no cache
    bool online = true;      // false: every fetch completes from the cache or the defaults
    double fetchSeconds = sdkconfig::kRemoteFetchSeconds;  // unscaled
};

class RemoteConfig : public ServiceSystem {
public:
    /// Starts from the cache file's values when it holds a JSON object (else the defaults).
    explicit RemoteConfig(RemoteConfigDef def);

    /// Runs `handler` on the main thread when a fetch completes (set before fetching).
    void SetFetchCompletedHandler(std::function<void(const ConfigResponse&)> handler);
    /// Starts a fetch with the user's and the app's attributes (JSON objects, kept for
    /// inspection; the local server ignores them). The completion follows on every path.
    void FetchConfigs(const Json& userAttributes, const Json& appAttributes);
    const Json& lastUserAttributes() const { return userAttributes_; }
    const Json& lastAppAttributes() const { return appAttributes_; }

    /// The current app configuration's values; `fallback` when the key is missing or its value
    /// is not of the type asked for (then also a log line naming the key and the value).
    float GetFloat(const std::string& key, float fallback) const;
    int GetInt(const std::string& key, int fallback) const;
    bool GetBool(const std::string& key, bool fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    bool HasKey(const std::string& key) const { return config_.contains(key); }
    ConfigOrigin origin() const { return origin_; }

private:
    /// The JSON object in `file`, or nothing (logged unless the file is simply missing).
    static std::optional<Json> ReadObject(const std::string& file, const char* what);
    void CompleteFetch();
    /// The value of `key` when `valid(value)`, else nothing; logs a present but invalid value.
    const Json* ValidValue(const std::string& key, const char* expected, bool (*valid)(const Json&)) const;

    RemoteConfigDef def_;
    Json config_ = Json::object();
    ConfigOrigin origin_ = ConfigOrigin::Default;
    bool hasCache_ = false;
    Json userAttributes_ = Json::object();
    Json appAttributes_ = Json::object();
    std::function<void(const ConfigResponse&)> fetchCompleted_;
};

}  // namespace engine
