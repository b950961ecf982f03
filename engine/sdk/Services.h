#pragma once
// Creates every service stand-in and the console in one World, in one fixed order, so the app
// (windowed or headless) and whole-game tests wire them the same way. Each is then found with
// `world.GetSystem<T>()`. Their events are delivered in the Input phase, after the systems
// added before them (add input first, so a service event sees this frame's input).
//
// Keys, unit ids and addresses are not here: the game reads them from the Settings system and
// passes them to the calls that take them (AdService::SetSdkKey, Attribution::Connect, the
// unit ids of each load and show).
#include <string>

#include "engine/sdk/AdService.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/ScreenRecorder.h"
#include "engine/sdk/SocialSdk.h"

namespace engine {

class Settings;

struct ServicesDef {
    std::string dataDir;             // analytics, crash reports, the remote cache and GIF exports go here
    std::string remoteServerFile;    // the remote-configuration "server"; empty: <dataDir>/remote-server.json
    bool online = true;              // false: remote configuration works from its cache
    bool fatalSignalReports = true;  // install the crash reporter's fatal-signal handlers
    PlatformDef platform;
    AdServiceDef ads;
    SocialSdkDef social;
    ScreenRecorderDef recorder;
};

/// The settings the stand-ins take: "platform" (phone, tablet or desktop; default desktop),
/// "runsOnDevice" (default false), "remoteConfigFile" (the local server) and
/// "remoteConfigOnline" (default true).
ServicesDef ServicesFromSettings(const Settings& settings, const std::string& dataDir);

/// Adds Platform, AdService, Attribution, Analytics, SocialSdk, CrashReporter, RemoteConfig,
/// MobileServices (with its ScreenRecorder, GifExporter and GifUploader) and Console to `world`. With an empty data directory analytics stays in
/// memory, remote configuration keeps no cache and the other files go to the working folder.
void AddServices(World& world, const ServicesDef& def);

}  // namespace engine
