/*
 * Checks where configuration values come from and how they are converted. A JSON file in the test
 * folder plays the server, and a second path holds the cache shared by successive RemoteConfig
 * systems, each standing for a new run of the game. Fetch starts a request and steps the frames
 * until the completion names the origin: default, remote or cached. The getters are then asked for
 * values, and the captured log shows which ones were rejected.
 */
#include "engine/sdk/RemoteConfig.h"

#include "SdkFixture.h"

using namespace engine;
using namespace sdktest;

namespace {
class RemoteConfigTest : public SdkTest {
protected:
    RemoteConfigDef Def(bool online = true) {
        return {(dir / "server.json").string(), (dir / "data" / "remote-config.json").string(), online, 0.5};
    }
    /// Fetches and runs frames until the completion; returns its origin (nothing if none came).
    std::optional<ConfigOrigin> Fetch(RemoteConfig& config) {
        // Stays empty until the handler runs, which lets the checks below pin the timing: not
        // inside the call, not after one frame, but by the end of the second.
        std::optional<ConfigOrigin> origin;
        config.SetFetchCompletedHandler([&](const ConfigResponse& r) { origin = r.origin; });
        config.FetchConfigs(Json::object(), Json::object());
        EXPECT_FALSE(origin) << "the completion came inside the call";
        Frames(1);
        EXPECT_FALSE(origin) << "the completion came before the fetch delay";
        Frames(1);
        return origin;
    }
};
}  // namespace

TEST_F(RemoteConfigTest, FirstRunOfflineUsesDefaultsThenAFetchIsCachedForTheNextRun) {
    WriteFile(dir / "server.json", R"({"AdsTimeTimeout": 0.5, "MinLevelToShowAd": 3})");
    {
        RemoteConfig& offline = world.AddSystem<RemoteConfig>(Def(false));
        // The server file already exists, so the default origin shows that an offline fetch does
        // not read it.
        EXPECT_EQ(Fetch(offline), ConfigOrigin::Default);
        EXPECT_FLOAT_EQ(offline.GetFloat("AdsTimeTimeout", 1), 1);
    }
    RemoteConfig& online = world.AddSystem<RemoteConfig>(Def());
    // Still the default before the fetch: the offline run left nothing in the cache that this run
    // could load.
    EXPECT_FLOAT_EQ(online.GetFloat("AdsTimeTimeout", 1), 1);
    EXPECT_EQ(Fetch(online), ConfigOrigin::Remote);
    EXPECT_FLOAT_EQ(online.GetFloat("AdsTimeTimeout", 1), 0.5f);
    EXPECT_EQ(online.GetInt("MinLevelToShowAd", 1), 3);

    // With the server file broken, the values below can come only from the cache written by the
    // previous successful fetch.
    WriteFile(dir / "server.json", "{ broken");
    RemoteConfig& nextRun = world.AddSystem<RemoteConfig>(Def());
    EXPECT_EQ(nextRun.GetInt("MinLevelToShowAd", 1), 3);  // cached values before any fetch
    EXPECT_EQ(Fetch(nextRun), ConfigOrigin::Cached);        // the server answers nonsense
    EXPECT_EQ(nextRun.GetInt("MinLevelToShowAd", 1), 3);
    EXPECT_NE(Log::TakeCaptured().find("server.json is not a JSON object"), std::string::npos);
}

TEST_F(RemoteConfigTest, InvalidValuesGiveTheDefaultAndALogLine) {
    // The values sit at the edges of conversion: 4.0 is whole and passes as an int while 2.5 does
    // not, 1e12 is beyond a 32-bit int, and 1e300 fits a double but not a float. The text "3" is
    // not turned into a number.
    WriteFile(dir / "server.json", R"({"f": 2.5, "whole": 4.0, "i": 7, "big": 1e12, "text": "3", "nan": null,
                                      "yes": true, "name": "hard", "huge": 1e300})");
    RemoteConfig& config = world.AddSystem<RemoteConfig>(Def());
    ASSERT_EQ(Fetch(config), ConfigOrigin::Remote);
    // Empties the log so that the first case is judged only by its own lines.
    Log::TakeCaptured();
    struct Case {
        // Everything is returned as a double so that one table serves all types: a bool becomes 1
        // or 0, and the string cases return the result of a comparison. A missing key gives the
        // default without a log line, unlike a value of the wrong kind.
        std::function<double()> get;
        double expected;
        bool logs;
    } cases[] = {
        {[&] { return config.GetFloat("f", -1); }, 2.5, false},
        {[&] { return config.GetFloat("i", -1); }, 7, false},
        {[&] { return config.GetFloat("text", -1); }, -1, true},
        {[&] { return config.GetFloat("nan", -1); }, -1, true},
        {[&] { return config.GetFloat("huge", -1); }, -1, true},
        {[&] { return config.GetFloat("missing", -1); }, -1, false},
        {[&] { return config.GetInt("i", -1); }, 7, false},
        {[&] { return config.GetInt("whole", -1); }, 4, false},
        {[&] { return config.GetInt("f", -1); }, -1, true},
        {[&] { return config.GetInt("big", -1); }, -1, true},
        {[&] { return config.GetBool("yes", false); }, 1, false},
        {[&] { return config.GetBool("i", false); }, 0, true},
        {[&] { return config.GetString("name", "easy") == "hard"; }, 1, false},
        {[&] { return config.GetString("i", "easy") == "easy"; }, 1, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The getter must run before the log is taken, because its call writes the line checked
        // next. Taking the log also clears it for the following case.
        EXPECT_DOUBLE_EQ(cases[i].get(), cases[i].expected) << "case " << i;
        EXPECT_EQ(Log::TakeCaptured().find("using the default") != std::string::npos, cases[i].logs) << "case " << i;
    }
}
