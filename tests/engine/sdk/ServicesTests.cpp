// The small stand-ins: social SDK, attribution, mobile services, platform kind.
#include "engine/sdk/Attribution.h"
#include "engine/sdk/MobileServices.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/sdk/console/Console.h"
#include "engine/settings/Settings.h"

#include "SdkFixture.h"

using namespace engine;
using namespace sdktest;

// The 0.5 in the def is the wait in seconds: the first quarter-second frame leaves the callback
// pending, the second reaches 0.5 and runs it once. It runs after a failed start too, so the
// callback has to ask IsInitialized() before it activates anything.
TEST_F(SdkTest, SocialSdkCallsBackOnSuccessAndOnFailure) {
    for (bool succeeds : {true, false}) {
        SocialSdk& social = world.AddSystem<SocialSdk>(SocialSdkDef{succeeds, 0.5});
        int callbacks = 0;
        social.Init([&] {
            ++callbacks;
            if (social.IsInitialized()) social.ActivateApp();
        });
        Frames(1);
        EXPECT_EQ(callbacks, 0) << succeeds;
        Frames(1);
        EXPECT_EQ(callbacks, 1) << succeeds;
        EXPECT_EQ(social.IsInitialized(), succeeds);
        EXPECT_EQ(social.activationCount(), succeeds ? 1 : 0);
    }
    // The log is not taken inside the loop, so this text covers both passes; the message comes
    // from the one with succeeds false.
    EXPECT_NE(Log::TakeCaptured().find("SocialSdk: initialisation failed"), std::string::npos);
}

TEST_F(SdkTest, AttributionNeedsAKeyAndNeverLogsIt) {
    Attribution& attribution = world.AddSystem<Attribution>();
    attribution.Connect("");
    EXPECT_FALSE(attribution.IsConnected());
    attribution.Connect("K3Y0FTHEATTRIBUTI0NSDK0000000000");
    EXPECT_TRUE(attribution.IsConnected());
    // Taken once and kept, since both searches must look at the same text: the complaint about the
    // empty key has to be in it, the real key must not.
    std::string log = Log::TakeCaptured();
    EXPECT_NE(log.find("no API key"), std::string::npos);
    // Looks for the first few characters only, so a shortened key in the log would be caught as
    // well.
    EXPECT_EQ(log.find("K3Y0F"), std::string::npos);
}

TEST_F(SdkTest, SharedLinksAreRecordedWithoutBeingLoggedAndReviewsCounted) {
    MobileServices& services = world.AddSystem<MobileServices>();
    services.Initialize();
    EXPECT_TRUE(services.IsInitialized());
    // The text goes on after the link with a semicolon and shell syntax; it must still end as one
    // recorded entry.
    services.ShareLink("Look at this fight! https://example.test/g/abc; rm -rf ~", "A fight");
    ASSERT_EQ(services.sharedLinks().size(), 1u);
    EXPECT_EQ(services.sharedLinks()[0].subject, "A fight");
    EXPECT_FALSE(services.sharedLinks()[0].copiedToClipboard);  // no window system in tests
    services.RequestStoreReview();
    services.RequestStoreReview();
    EXPECT_EQ(services.storeReviewRequestCount(), 2);
    EXPECT_EQ(Log::TakeCaptured().find("example.test"), std::string::npos);
}

// A plain TEST without the fixture, so log capture is switched on and off by hand.
TEST(Platform, KindComesFromItsSettingWithDesktopAsTheDefault) {
    Log::SetCapture(true);
    struct Case {
        const char* value;
        PlatformKind expected;
        // Whether the value must be reported: an empty one takes the desktop default silently,
        // while "Phone" is unknown because the match is case-sensitive.
        bool logs;
    } cases[] = {{"phone", PlatformKind::Phone, false},     {"tablet", PlatformKind::Tablet, false},
                 {"desktop", PlatformKind::Desktop, false}, {"", PlatformKind::Desktop, false},
                 {"Phone", PlatformKind::Desktop, true},    {"toaster", PlatformKind::Desktop, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::ParseKind(c.value, "platform setting"), c.expected) << c.value;
        // Taken in each pass, so a message from one case cannot satisfy the next.
        std::string log = Log::TakeCaptured();
        EXPECT_EQ(log.find("platform setting: unknown platform kind") != std::string::npos, c.logs) << c.value;
    }
    Log::SetCapture(false);
    Platform tablet({PlatformKind::Tablet, true});
    EXPECT_TRUE(tablet.IsMobile() && tablet.IsTablet() && tablet.RunsOnDevice());
    EXPECT_FALSE(Platform().IsMobile());
}

TEST_F(SdkTest, ServicesTakeThePlatformAndRemoteConfigurationFromSettings) {
    // Nothing is set yet, so the first def shows the defaults: desktop, not on a device, online.
    Settings settings;
    ServicesDef defaults = ServicesFromSettings(settings, dir.string());
    EXPECT_EQ(defaults.platform.kind, PlatformKind::Desktop);
    EXPECT_FALSE(defaults.platform.runsOnDevice);
    EXPECT_TRUE(defaults.online);
    settings.Set("platform", "tablet");
    settings.Set("runsOnDevice", "true");
    settings.Set("remoteConfigFile", (dir / "server.json").string());
    settings.Set("remoteConfigOnline", "false");
    ServicesDef def = ServicesFromSettings(settings, dir.string());
    EXPECT_EQ(def.platform.kind, PlatformKind::Tablet);
    EXPECT_TRUE(def.platform.runsOnDevice);
    EXPECT_EQ(def.remoteServerFile, (dir / "server.json").string());
    EXPECT_FALSE(def.online);
    // Changed before AddServices takes the def, so the services start without fatal-signal reports
    // inside the test process.
    def.fatalSignalReports = false;
    AddServices(world, def);
    ASSERT_NE(world.GetSystem<Platform>(), nullptr);
    EXPECT_TRUE(world.GetSystem<Platform>()->IsTablet());
    EXPECT_NE(world.GetSystem<Console>(), nullptr);
}
