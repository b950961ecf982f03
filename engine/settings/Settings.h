#pragma once
// Settings kept outside the code: service keys, account names, endpoints, page addresses and
// platform switches. Values come from a settings file, a flat JSON object of keys to strings,
// numbers or true/false; an environment variable FIGHTER_<KEY_IN_UPPER_SNAKE> overrides any key
// ("adSdkKey" -> FIGHTER_AD_SDK_KEY), read when the key is asked for.
//
// Secret keys (MarkSecret, or any key read with GetSecret) never have their value written by
// this class, and Describe shows them as "<secret>". Log lines name keys and sources, and show a
// value only for keys not marked secret.
//
// A System only so that the service stand-ins find it through the World
// (`world.GetSystem<Settings>()`); it has no frame work. Main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"
#include "engine/settings/Secret.h"

namespace engine {

class Settings : public System {
public:
    /// `$XDG_CONFIG_HOME/thwackle-fighter/settings.json`, else `$HOME/.config/...`; empty when
    /// neither variable is set.
    static std::filesystem::path DefaultFile();
    /// The environment variable that overrides `key`: FIGHTER_ and the key in upper snake case,
    /// any character other than a letter or digit becoming "_".
    static std::string EnvironmentName(std::string_view key);

    /// Adds the file's values (a key already present takes the file's value). A missing file
    /// is normal: false, one Info line. A malformed file is logged by byte position (its text is
    /// never quoted, as it holds secrets) and changes nothing. True when the file was read.
    bool LoadFile(const std::filesystem::path& file);
    /// Sets a value in memory, as a file would (the environment still overrides it).
    void Set(std::string key, std::string value);

    /// From now on `key` is shown as "<secret>" and its value never logged.
    void MarkSecret(std::string key);
    bool IsSecret(std::string_view key) const;

    /// Whether the environment or the file has the key.
    bool Has(std::string_view key) const;
    /// The typed value, or `defaultValue` when missing or not of that type (logged).
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    /// true/false, 1/0 or yes/no.
    bool GetBool(std::string_view key, bool defaultValue) const;
    /// The value as a Secret (empty when missing); marks the key secret.
    Secret GetSecret(std::string_view key) const;

    /// One line per known key (from the file, Set or marked secret), "key = value (source)",
    /// sorted by key; secret values shown as "<secret>". For the console and debug reports.
    std::vector<std::string> Describe() const;

private:
    struct Value {
        std::string text;
        std::string source;  // the file, an environment variable or "set in code"
    };
    std::optional<Value> Find(std::string_view key) const;
    template <class T>
    T Parse(std::string_view key, T defaultValue, const char* expected) const;

    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> secret_;
};

}  // namespace engine
