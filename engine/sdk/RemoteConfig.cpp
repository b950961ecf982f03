/*
 * Serves typed settings from a JSON object that comes from a cache file at construction and from a
 * server file on a fetch. FetchConfigs schedules CompleteFetch, which replaces the values,
 * rewrites the cache and then tells the handler where they came from. The getters share
 * ValidValue, which checks a stored value's type and range before it is converted, so a missing or
 * unsuitable one gives the caller's fallback.
 */
#include "engine/sdk/RemoteConfig.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "RemoteConfig";

bool IsFiniteFloat(const Json& v) {
    // The range test comes before GetFloat narrows the value: 1e39 is a finite double but too
    // large for a float.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}
// Servers often send whole numbers as 2.0, so an integral float counts as an int.
bool IsInt(const Json& v) {
    if (!v.is_number()) return false;
    // 2.0 passes, 2.5 fails the floor test, and 3000000000 is whole but above the int range.
    double d = v.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
           d <= std::numeric_limits<int>::max();
}
bool IsBool(const Json& v) { return v.is_boolean(); }
bool IsString(const Json& v) { return v.is_string(); }
}  // namespace

RemoteConfig::RemoteConfig(RemoteConfigDef def) : def_(std::move(def)) {
    // Loading here gives the getters the cached values before any fetch completes.
    if (auto cached = ReadObject(def_.cacheFile, "cache")) {
        config_ = std::move(*cached);
        hasCache_ = true;
        origin_ = ConfigOrigin::Cached;
    }
}

// A missing file or an empty name gives nullopt without a log line; a file that exists but holds
// no JSON object is logged. what only names the file's role in that message.
std::optional<Json> RemoteConfig::ReadObject(const std::string& file, const char* what) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return std::nullopt;
    std::ifstream in(file);
    // Exceptions are off, so bad JSON or an unopened file gives a discarded value.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        LogWarning(kLog, "the ", what, " file ", file, " is not a JSON object of key: value; ignored");
        return std::nullopt;
    }
    return j;
}

void RemoteConfig::SetFetchCompletedHandler(std::function<void(const ConfigResponse&)> handler) {
    fetchCompleted_ = std::move(handler);
}

void RemoteConfig::FetchConfigs(const Json& userAttributes, const Json& appAttributes) {
    userAttributes_ = userAttributes.is_object() ? userAttributes : Json::object();
    appAttributes_ = appAttributes.is_object() ? appAttributes : Json::object();
    // The work is deferred even when it could be done now, so the handler is not called from
    // inside FetchConfigs.
    Raise([this] { CompleteFetch(); }, def_.fetchSeconds);
}

void RemoteConfig::CompleteFetch() {
    std::optional<Json> fetched;
    if (def_.online) {
        fetched = ReadObject(def_.serverFile, "server");
        if (!fetched) LogWarning(kLog, "no values from the server file '", def_.serverFile, "'");
    }
    // Without fetched values config_ is left as it was, and only the origin is set again.
    if (fetched) {
        config_ = std::move(*fetched);
        origin_ = ConfigOrigin::Remote;
        if (!def_.cacheFile.empty()) {
            std::error_code error;
            // Its error is not looked at, because a folder that could not be made shows when the
            // stream fails to open.
            std::filesystem::create_directories(std::filesystem::path(def_.cacheFile).parent_path(), error);
            std::ofstream out(def_.cacheFile, std::ios::trunc);
            out << config_.dump(2) << '\n';
            hasCache_ = static_cast<bool>(out);
            if (!out) LogError(kLog, "cannot write the cache file ", def_.cacheFile);
        }
    } else {
        origin_ = hasCache_ ? ConfigOrigin::Cached : ConfigOrigin::Default;
    }
    // Called last, so getters used inside the handler already see the new values.
    if (fetchCompleted_) fetchCompleted_(ConfigResponse{origin_});
}

// The returned pointer leads into config_ and lasts only until the next fetch replaces it, so the
// getters copy the value at once. An absent key is silent; a value of the wrong kind is logged.
const Json* RemoteConfig::ValidValue(const std::string& key, const char* expected, bool (*valid)(const Json&)) const {
    auto it = config_.find(key);
    if (it == config_.end()) return nullptr;
    if (valid(*it)) return &*it;
    LogWarning(kLog, "'", key, "' is ", it->dump(), ", not ", expected, "; using the default");
    return nullptr;
}

float RemoteConfig::GetFloat(const std::string& key, float fallback) const {
    const Json* v = ValidValue(key, "a number", IsFiniteFloat);
    return v ? v->get<float>() : fallback;
}

int RemoteConfig::GetInt(const std::string& key, int fallback) const {
    const Json* v = ValidValue(key, "a whole number within int range", IsInt);
    // Read as a double because the number may be stored as 2.0; IsInt has already shown that the
    // cast loses nothing.
    return v ? static_cast<int>(v->get<double>()) : fallback;
}

bool RemoteConfig::GetBool(const std::string& key, bool fallback) const {
    const Json* v = ValidValue(key, "true or false", IsBool);
    return v ? v->get<bool>() : fallback;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
    const Json* v = ValidValue(key, "a string", IsString);
    return v ? v->get<std::string>() : fallback;
}

}  // namespace engine
