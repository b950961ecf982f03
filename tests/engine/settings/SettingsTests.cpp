/*
 * Checks how Settings finds a value and what it tells the log: an environment variable wins over
 * the file, and the caller's default is used when neither gives a usable value. The fixture's
 * Write puts JSON into a temporary folder for LoadFile, and SetEnv changes the real process
 * environment after noting what was there, which TearDown puts back. Tests must therefore change
 * variables through SetEnv, not setenv. Messages are captured and read back, which is how the last
 * test shows that secret values stay out of them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A temp folder for settings files, and environment variables put back as they were.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so it needs a buffer it may
        // change, not a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "fighter-settings-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        Log::SetCapture(true);
    }
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests. A variable that was unset before is removed again, not set to an empty string.
    void TearDown() override {
        Log::SetCapture(false);
        for (auto& [name, old] : savedEnv) {
            if (old) setenv(name.c_str(), old->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(dir);
    }
    // A null value unsets the variable.
    void SetEnv(const std::string& name, const char* value) {
        // Only the first change of a name is noted. With XDG_CONFIG_HOME set to "/config" and then
        // to "", a second note would make "/config" the value to restore.
        if (!savedEnv.count(name)) {
            // Copied into a string at once, because the setenv below may invalidate the pointer
            // getenv returned.
            const char* old = std::getenv(name.c_str());
            savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is handed out.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    // Holds nullopt for a variable that was not set before the test touched it.
    std::map<std::string, std::optional<std::string>> savedEnv;
};
}  // namespace

TEST_F(SettingsTest, TheEnvironmentOverridesTheFile) {
    Settings settings;
    ASSERT_TRUE(settings.LoadFile(Write("settings.json", R"({"adSdkKey": "from-file", "musicVolume": 0.5,
        "bannersOn": true, "platform": "phone", "retries": 3, "ids": ["a", "b"]})")));
    SetEnv("FIGHTER_AD_SDK_KEY", "from-env");
    SetEnv("FIGHTER_RETRIES", "three");
    // Unset so that a value from the shell running the tests cannot hide the file's "phone".
    SetEnv("FIGHTER_PLATFORM", nullptr);
    EXPECT_EQ(settings.GetString("adSdkKey"), "from-env");
    EXPECT_EQ(settings.GetString("platform", "desktop"), "phone");
    EXPECT_EQ(settings.GetFloat("musicVolume", 1), 0.5f);
    EXPECT_TRUE(settings.GetBool("bannersOn", false));
    // The environment's "three" hides the file's 3 and then fails to parse, so the result is the
    // caller's 2: there is no second try with the file.
    EXPECT_EQ(settings.GetInt("retries", 2), 2);
    EXPECT_EQ(settings.GetInt("platform", 7), 7);
    // An array is refused with a message, but LoadFile still succeeds and keeps the other keys.
    EXPECT_FALSE(settings.Has("ids"));
    EXPECT_EQ(settings.GetString("missing", "default"), "default");
    std::string log = Log::TakeCaptured();
    EXPECT_NE(log.find("'ids' must be a string, a number or true/false"), std::string::npos) << log;
    EXPECT_NE(log.find("retries (from FIGHTER_RETRIES): 'three' is not a whole number"), std::string::npos) << log;

    settings.Set("platform", "tablet");
    EXPECT_EQ(settings.GetString("platform"), "tablet");
    EXPECT_FALSE(settings.LoadFile(dir / "none.json"));  // a missing file keeps what was read
    EXPECT_EQ(settings.GetFloat("musicVolume", 1), 0.5f);
}

// A capital after a small letter or digit starts a new word, and so does a dot. A run of capitals
// stays together up to the one that begins the next word, so GIFHostUser splits as GIF, Host,
// User.
TEST_F(SettingsTest, KeysMapToEnvironmentNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"adSdkKey", "FIGHTER_AD_SDK_KEY"},          {"platform", "FIGHTER_PLATFORM"},
        {"gif.apiKey", "FIGHTER_GIF_API_KEY"},       {"GIFHostUser", "FIGHTER_GIF_HOST_USER"},
        {"productPageURL", "FIGHTER_PRODUCT_PAGE_URL"}, {"ad2Key", "FIGHTER_AD2_KEY"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name);
}

TEST_F(SettingsTest, TheFileLivesInTheUsersConfigFolder) {
    SetEnv("XDG_CONFIG_HOME", "/config");
    SetEnv("HOME", "/home/player");
    EXPECT_EQ(Settings::DefaultFile(), fs::path("/config/thwackle-fighter/settings.json"));
    // Set but empty counts as not set, so the path falls back to .config under HOME.
    SetEnv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(Settings::DefaultFile(), fs::path("/home/player/.config/thwackle-fighter/settings.json"));
}

TEST_F(SettingsTest, SecretSettingsNeverReachTheLog) {
    const char* secrets[] = {"SK-FILE-7f3a9", "ACCT-FILE-beef", "ENV-SECRET-1234", "SK-BROKEN-999"};
    fs::path logFile = dir / "fighter.log";
    Log::SetFile(logFile.string());
    Log::SetEnabled(true);
    {
        Settings settings;
        // Only these two keys are marked; attributionKey is not, yet Describe() must still hide it
        // after GetSecret.
        settings.MarkSecret("adSdkKey");
        settings.MarkSecret("gifHostUser");
        settings.LoadFile(Write("settings.json", R"({"adSdkKey": "SK-FILE-7f3a9", "gifHostUser": "ACCT-FILE-beef",
            "platform": "desktop"})"));
        // A JSON parser's own error text can quote what it was reading, so the message may give
        // only the byte position.
        EXPECT_FALSE(settings.LoadFile(Write("broken.json", R"({"adSdkKey": "SK-BROKEN-999" oops})")));
        SetEnv("FIGHTER_ATTRIBUTION_KEY", "ENV-SECRET-1234");

        Secret attribution = settings.GetSecret("attributionKey");
        EXPECT_EQ(attribution.Reveal(), "ENV-SECRET-1234");
        // Streaming a Secret prints a placeholder; the real text comes out only through Reveal().
        LogInfo("Attribution", "connecting with key ", attribution);
        EXPECT_EQ(settings.GetInt("gifHostUser", 0), 0);  // a bad value is reported without quoting it
        EXPECT_EQ(settings.GetString("adSdkKey"), "SK-FILE-7f3a9");
        for (const std::string& line : settings.Describe()) LogInfo("Console", line);
    }
    // Logging stops and the file is let go before it is read back.
    Log::SetEnabled(false);
    Log::SetFile("");

    std::string written = ReadAll(logFile);
    std::string captured = Log::TakeCaptured();
    EXPECT_EQ(written, captured);
    for (const char* secret : secrets) EXPECT_EQ(written.find(secret), std::string::npos) << secret << "\n" << written;
    // An empty log would pass the search above, so these prove that each message was really
    // written, with its value hidden where needed.
    for (const char* shown : {"connecting with key <secret>", "adSdkKey = <secret>", "gifHostUser = <secret>",
                              "attributionKey = <secret> (FIGHTER_ATTRIBUTION_KEY)", "platform = desktop",
                              "broken.json: not valid JSON near byte", "gifHostUser (from "})
        EXPECT_NE(written.find(shown), std::string::npos) << shown << "\n" << written;
}
