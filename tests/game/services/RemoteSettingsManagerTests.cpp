// The remote settings over the remote-configuration stand-in: built-in defaults offline, remote
// values in seconds once the fetch brings them, cached values on the next run, a bad remote
// value replaced by its default, and the AI reading the remote difficulty.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/sdk/RemoteConfig.h"
#include "game/ai/AiManager.h"
#include "game/services/RemoteSettingsManager.h"
#include "tests/engine/sdk/SdkFixture.h"

using namespace engine;

namespace {
class RemoteSettings : public sdktest::SdkTest {
protected:
    /// A run: the service, then the manager as the boot scene creates it; frames until the
    /// fetch has completed.
    RemoteSettingsManager& Run(bool online, World& in) {
        // The service is added before the manager, so it is in the world when the component is
        // created. Both files lie in the fixture's directory, so a second run within one test
        // finds the cache that the first run wrote.
        in.AddSystem<RemoteConfig>(
            RemoteConfigDef{(dir / "server.json").string(), (dir / "cache.json").string(), online, 0.5});
        return *in.CreateObject("RemoteSettingsManager")->AddComponent<RemoteSettingsManager>();
    }
    // Uses the fixture's own world, the one that Frames advances. A test that needs a second run
    // passes its own World and steps it itself.
    RemoteSettingsManager& Run(bool online) { return Run(online, world); }
};
}  // namespace

TEST_F(RemoteSettings, AFirstRunWithoutNetworkHoldsTheDefaultsInSeconds) {
    // The server file holds a value different from the default. Reading 60 below, and not 5
    // minutes as 300 seconds, shows that an offline run leaves it alone.
    WriteFile(dir / "server.json", R"({"AdsTimeTimeout": 5})");
    RemoteSettingsManager& remote = Run(false);
    Frames(4);
    const RemoteSettingsManager::Values& v = remote.values;
    EXPECT_FLOAT_EQ(v.AdsTimeTimeout, 60);
    EXPECT_FLOAT_EQ(v.ReviewTimeBeforeFirst, 600);
    EXPECT_FLOAT_EQ(v.ReviewTimeBetween, 1800);
    EXPECT_FLOAT_EQ(v.InterstitialFirstBoot, 120);
    for (int value : {v.MinLevelToShowAd, v.GlobalAiDifficulty, v.ReviveLoseByThreshold, v.MinLevelToShowEquipmentBoost})
        EXPECT_EQ(value, 1);
    EXPECT_NE(Log::TakeCaptured().find("No settings loaded this session; using default values."), std::string::npos);
}

TEST_F(RemoteSettings, RemoteValuesReplaceTheStartingOnesWhenTheFetchCompletesAndAreCachedForTheNextRun) {
    // The first value is in minutes and is held in seconds: 0.5 becomes 30. Zero is a legal time,
    // so it must not be taken for a missing value, and the threshold is a plain integer that is
    // taken unconverted.
    WriteFile(dir / "server.json", R"({"AdsTimeTimeout": 0.5, "InterstitialFirstBoot": 0, "ReviveLoseByThreshold": 2})");
    {
        RemoteSettingsManager& remote = Run(true);
        // One frame is too short for the fetch to complete, which makes the state before it
        // visible.
        Frames(1);
        EXPECT_FLOAT_EQ(remote.values.AdsTimeTimeout, 60) << "before the fetch completes: the defaults";
        Frames(3);
        EXPECT_FLOAT_EQ(remote.values.AdsTimeTimeout, 30);
        EXPECT_FLOAT_EQ(remote.values.InterstitialFirstBoot, 0);
        EXPECT_EQ(remote.values.ReviveLoseByThreshold, 2);
        EXPECT_EQ(RemoteSettingsManager::Current().ReviveLoseByThreshold, 2) << "readers see the running manager";
        EXPECT_NE(Log::TakeCaptured().find("New settings loaded this session; update values accordingly."),
                  std::string::npos);
        // The first manager goes away before the next world creates its own, so the two runs do
        // not overlap.
        world.DestroyImmediate(&remote.object());
    }
    World next;  // the next run of the game, offline
    // Raises the limit on a single step above the 0.25 passed to Frame below.
    next.time().maximumDeltaTime = 1;
    RemoteSettingsManager& nextRun = Run(false, next);
    // A single frame is enough for the cached value, while the fetch outcome is logged later. The
    // test therefore checks the value here and again after the log line has appeared.
    next.Frame(0.25f);
    EXPECT_FLOAT_EQ(nextRun.values.AdsTimeTimeout, 30) << "the cached value from the run before";
    for (int f = 0; f < 3; ++f) next.Frame(0.25f);
    EXPECT_NE(Log::TakeCaptured().find("using cached values from a previous session."), std::string::npos);
    EXPECT_FLOAT_EQ(nextRun.values.AdsTimeTimeout, 30);
}

TEST_F(RemoteSettings, AValueOfTheWrongTypeOrOutOfRangeGivesItsDefaultWithALogLine) {
    // The bad values fail in different ways: negative numbers, numbers far too large (1e9 and
    // 5000) and text where a number is expected. The threshold of 3 is valid and shows that
    // rejection works per key and does not discard the whole set.
    WriteFile(dir / "server.json", R"({"AdsTimeTimeout": -2, "ReviewTimeBetween": 1e9, "InterstitialFirstBoot": "soon",
                                      "GlobalAiDifficulty": -1, "MinLevelToShowAd": 5000, "ReviveLoseByThreshold": 3})");
    RemoteSettingsManager& remote = Run(true);
    Frames(4);
    EXPECT_FLOAT_EQ(remote.values.AdsTimeTimeout, 60);
    EXPECT_FLOAT_EQ(remote.values.ReviewTimeBetween, 1800);
    EXPECT_FLOAT_EQ(remote.values.InterstitialFirstBoot, 120);
    EXPECT_EQ(remote.values.GlobalAiDifficulty, 1);
    EXPECT_EQ(remote.values.MinLevelToShowAd, 1);
    EXPECT_EQ(remote.values.ReviveLoseByThreshold, 3) << "a good value beside bad ones is taken";
    const std::string log = Log::TakeCaptured();
    // Each rejected key must be named in the log, so that a wrong entry on the server can be found
    // from the log alone.
    for (const char* key : {"AdsTimeTimeout", "ReviewTimeBetween", "InterstitialFirstBoot", "GlobalAiDifficulty",
                            "MinLevelToShowAd"})
        EXPECT_NE(log.find(key), std::string::npos) << key;
}

TEST_F(RemoteSettings, TheAiFightsAtTheRemoteDifficulty) {
    // Zero differs from the default of 1, so the switch is visible, and it is also the lowest
    // value to be accepted here, since -1 is refused in the test above.
    WriteFile(dir / "server.json", R"({"GlobalAiDifficulty": 0})");
    Run(true);
    auto* ai = world.CreateObject("AiManager")->AddComponent<AiManager>();
    // The same AI component is asked before and after the fetch. It has to follow the manager's
    // current value, because a copy taken at its start would stay at 1.
    Frames(1);
    EXPECT_EQ(ai->GlobalAiDifficulty(), 1);
    Frames(3);
    EXPECT_EQ(ai->GlobalAiDifficulty(), 0);
}
