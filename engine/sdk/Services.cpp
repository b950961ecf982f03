/*
 * Maps settings onto a ServicesDef, then builds the services from it, deriving the file paths that
 * hang off the data directory. The steps are separate, so a caller can adjust the definition in
 * between; the ad, social, recorder and fatal-signal fields keep their defaults unless it does.
 */
#include "engine/sdk/Services.h"

#include <filesystem>

#include "engine/sdk/Attribution.h"
#include "engine/sdk/CrashReporter.h"
#include "engine/sdk/GifExporter.h"
#include "engine/sdk/GifUploader.h"
#include "engine/sdk/MobileServices.h"
#include "engine/sdk/console/Console.h"
#include "engine/settings/Settings.h"

namespace engine {

ServicesDef ServicesFromSettings(const Settings& settings, const std::string& dataDir) {
    ServicesDef def;
    def.dataDir = dataDir;
    def.platform.kind = Platform::ParseKind(settings.GetString("platform"), "setting 'platform'");
    def.platform.runsOnDevice = settings.GetBool("runsOnDevice", false);
    def.remoteServerFile = settings.GetString("remoteConfigFile");
    def.online = settings.GetBool("remoteConfigOnline", true);
    return def;
}

void AddServices(World& world, const ServicesDef& def) {
    std::filesystem::path data = def.dataDir;
    world.AddSystem<Platform>(def.platform);
    world.AddSystem<AdService>(def.ads);
    world.AddSystem<Attribution>();
    AnalyticsDef analytics;
    analytics.dataDir = def.dataDir;
    world.AddSystem<Analytics>(analytics);
    world.AddSystem<SocialSdk>(def.social);
    auto& crashes = world.AddSystem<CrashReporter>(CrashReporterDef{(data / "crash-reports").string()});
    if (def.fatalSignalReports) crashes.InstallFatalSignalHandlers();
    // With an empty data directory the join yields the bare file name, a path relative to the
    // working folder.
    std::string server = def.remoteServerFile.empty() ? (data / "remote-server.json").string() : def.remoteServerFile;
    // Emptiness is tested first because the join would give a usable relative path, not the empty
    // string that turns the cache off.
    std::string cache = def.dataDir.empty() ? "" : (data / "remote-config-cache.json").string();
    world.AddSystem<RemoteConfig>(RemoteConfigDef{server, cache, def.online, sdkconfig::kRemoteFetchSeconds});
    world.AddSystem<MobileServices>();
    // The recorder also takes the World, where it looks up the RenderSystem at each capture.
    world.AddSystem<ScreenRecorder>(world, def.recorder);
    world.AddSystem<GifExporter>(def.dataDir);
    world.AddSystem<GifUploader>();
    world.AddSystem<Console>();
}

}  // namespace engine
