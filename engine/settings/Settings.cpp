/*
 * Keeps settings as text with a note of their source, and converts them to a type each time they
 * are read. Every lookup goes through Find, which asks the environment first and then the stored
 * values; LoadFile and Set write to the same store, so the later write of a key wins. The int,
 * float and bool getters share Parse, which logs unusable text and falls back to the caller's
 * default. Parse and Describe check the set of secret keys before they show a value, so a key
 * should be marked before either can meet it.
 */
#include "engine/settings/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
constexpr const char* kLog = "Settings";

std::optional<bool> ParseBool(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Case is folded first, so "True" and "YES" also count. Other words give nothing, which Parse
    // reports as an error rather than reading as false.
    if (lower == "true" || lower == "1" || lower == "yes") return true;
    if (lower == "false" || lower == "0" || lower == "no") return false;
    return std::nullopt;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: "30s" stops at the s and is refused, as are surrounding spaces
    // and a leading plus.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Settings keep no order, so the file is read into a sorted map: the content reader's ordered
// objects look keys up one by one, which makes a file of many keys take quadratic time.
using SettingsJson = nlohmann::json;

// The file's scalar as text; nothing for arrays, objects and null.
std::optional<std::string> ScalarText(const SettingsJson& value) {
    // A string is taken without quotes, which dump() would add. Numbers keep their JSON form, so
    // 1.0 becomes "1.0", which GetInt refuses and GetFloat accepts.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}
}  // namespace

fs::path Settings::DefaultFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset. With neither variable usable the path is
    // empty.
    if (xdg && *xdg) return fs::path(xdg) / "thwackle-fighter/settings.json";
    if (home && *home) return fs::path(home) / ".config/thwackle-fighter/settings.json";
    return {};
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "FIGHTER_";
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        unsigned char before = i > 0 ? static_cast<unsigned char>(key[i - 1]) : 0;
        unsigned char after = i + 1 < key.size() ? static_cast<unsigned char>(key[i + 1]) : 0;
        // A word starts at a capital after a small letter or digit ("sdkKey"), or at the last
        // capital of a run that a small letter follows ("GIFHost" -> GIF_HOST).
        bool wordStart = std::isupper(c) && (std::islower(before) || std::isdigit(before) ||
                                             (std::isupper(before) && std::islower(after)));
        // "sdkKey" becomes FIGHTER_SDK_KEY: K follows the small k, so an underscore goes in front.
        // In "ads.maxCount" the dot itself becomes the underscore, giving FIGHTER_ADS_MAX_COUNT.
        // Keys such as "sdkKey" and "sdk.key" therefore share one variable.
        if (wordStart) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

bool Settings::LoadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogInfo(kLog, "no settings file at ", file.string(), "; using defaults and the environment");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    SettingsJson json;
    try {
        // The whole text is parsed before any value is stored, so a file that fails leaves the
        // earlier settings as they were. parse_error derives from exception and must be caught
        // first.
        json = SettingsJson::parse(text.str());
    } catch (const SettingsJson::parse_error& e) {
        // e.what() quotes the text around the fault, which may be a key; only the place is logged.
        LogError(kLog, file.string(), ": not valid JSON near byte ", e.byte, "; none of its settings were read");
        return false;
    } catch (const SettingsJson::exception&) {
        LogError(kLog, file.string(), ": holds a number no setting can hold; none of its settings were read");
        return false;
    }
    if (!json.is_object()) {
        LogError(kLog, file.string(), ": expected one object of keys to values; none of its settings were read");
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scalar = ScalarText(it.value());
        // One unusable entry does not stop the others. Keys the file doesn't mention keep their
        // values, so files can be loaded on top of each other.
        if (scalar) values_[it.key()] = {std::move(*scalar), file.string()};
        else LogError(kLog, file.string(), ": '", it.key(), "' must be a string, a number or true/false; skipped");
    }
    LogInfo(kLog, "read ", json.size(), " settings from ", file.string());
    return true;
}

void Settings::Set(std::string key, std::string value) { values_[std::move(key)] = {std::move(value), "set in code"}; }

void Settings::MarkSecret(std::string key) { secret_.insert(std::move(key)); }

bool Settings::IsSecret(std::string_view key) const { return secret_.find(key) != secret_.end(); }

std::optional<Settings::Value> Settings::Find(std::string_view key) const {
    std::string variable = EnvironmentName(key);
    // The environment wins over the file and over Set. A variable set to an empty string still
    // counts as found, so GetString then returns empty text and not the default.
    if (const char* env = std::getenv(variable.c_str())) return Value{env, variable};
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Tells only that some text is found; it may still fail to parse as the type wanted.
bool Settings::Has(std::string_view key) const { return Find(key).has_value(); }

template <class T>
T Settings::Parse(std::string_view key, T defaultValue, const char* expected) const {
    auto value = Find(key);
    // An unset key is normal and gives the default without a log line; only text that can't be
    // parsed is logged.
    if (!value) return defaultValue;
    std::optional<T> parsed;
    if constexpr (std::is_same_v<T, bool>) parsed = ParseBool(value->text);
    else parsed = ParseNumber<T>(value->text);
    if (parsed) return *parsed;
    // A secret's text stays out of the log, but its key and source are still named so the setting
    // can be found.
    std::string shown = IsSecret(key) ? std::string("its value") : "'" + value->text + "'";
    LogError(kLog, key, " (from ", value->source, "): ", shown, " is not ", expected, "; using the default");
    return defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find(key);
    return value ? value->text : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const { return Parse(key, defaultValue, "a whole number"); }

float Settings::GetFloat(std::string_view key, float defaultValue) const { return Parse(key, defaultValue, "a number"); }

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    return Parse(key, defaultValue, "true or false");
}

Secret Settings::GetSecret(std::string_view key) const {
    // Marks the key before looking it up, so even a secret that is not set is known to Describe
    // and listed there as not set.
    secret_.insert(std::string(key));
    auto value = Find(key);
    return value ? Secret(value->text) : Secret();
}

std::vector<std::string> Settings::Describe() const {
    // Joins the secret keys with the stored ones; the set sorts them and drops duplicates. A key
    // given only by the environment is listed only if it was marked secret.
    std::set<std::string, std::less<>> keys(secret_.begin(), secret_.end());
    for (const auto& [key, value] : values_) keys.insert(key);
    std::vector<std::string> lines;
    for (const std::string& key : keys) {
        // Looks the key up again instead of using the stored value, so an override from the
        // environment is shown with its own source.
        auto value = Find(key);
        if (!value) lines.push_back(key + " is not set");
        else lines.push_back(key + " = " + (IsSecret(key) ? "<secret>" : value->text) + " (" + value->source + ")");
    }
    return lines;
}

}  // namespace engine
