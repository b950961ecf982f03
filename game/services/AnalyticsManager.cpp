/*
 * Decides which game events are reported and passes them to the analytics SDK.
 * TrackLevelCompletionStats filters finished fights down to first wins and hands the level to
 * LogAchievedLevelEvent, which checks mode and number before sending. Sending depends on
 * ReadyAnalytics, which returns null until analytics is ready, and the event is then dropped.
 */
#include "game/services/AnalyticsManager.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/SocialSdk.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/GameManagerDebug.h"

using namespace engine;

namespace {
constexpr const char* kLog = "AnalyticsManager";

/// The analytics SDK when events may be sent now.
Analytics* ReadyAnalytics() {
    if (!GameManager::analyticsReady || !World::HasCurrent()) return nullptr;
    return World::Current().GetSystem<Analytics>();
}

// False without a world or a platform system, which keeps level reports off there.
bool RunsOnDevice() {
    auto* platform = World::HasCurrent() ? World::Current().GetSystem<Platform>() : nullptr;
    return platform && platform->RunsOnDevice();
}
}  // namespace

void AnalyticsManager::TrackLevelCompletionStats() {
    GameManager* game = GameManager::NullProofI();
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!game || !registry || !RunsOnDevice()) return;
    const auto* debug = game->GetComponent<GameManagerDebug>();
    if (debug && debug->debugLevel) return;
    if (game->currentGameMode != GameManager::GameMode::OnePlayer) return;
    if (game->currentState == GameManager::GameStates::Tutorial) return;
    // Index 0 is the side whose win counts: 2 to 1 in its favour qualifies, while a draw does not.
    bool teamOneWon = game->scores[1] < game->scores[0];
    if (!teamOneWon || registry->HasLoadedLevelBeenBeaten()) return;
    // Without a levels manager the mode falls back to 0, which LogAchievedLevelEvent accepts.
    int mode = LevelsManager::i ? LevelsManager::i->currentModeIndex : 0;
    LogAchievedLevelEvent(mode, std::to_string(registry->levelNumber));
}

void AnalyticsManager::LogAchievedLevelEvent(int gameModeIndex, const std::string& level) {
    if (gameModeIndex != 0) return;
    Analytics* analytics = ReadyAnalytics();
    int number = 0;
    // The whole string must parse: "10" sends the general event and then the level 10 one, while
    // "10a" stops at the letter and sends nothing. An empty string gives a parse error and is
    // dropped too.
    auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), number);
    if (!analytics || error != std::errc() || end != level.data() + level.size()) return;
    analytics->LogEvent(LEVEL_ACHIEVED, LEVEL_NUMBER, level);
    if (number == 20) analytics->LogEvent(LEVEL_ACHIEVED_20);
    if (number == 10) analytics->LogEvent(LEVEL_ACHIEVED_10);
}

void AnalyticsManager::SocialSdkInitCallback() {
    auto* social = World::HasCurrent() ? World::Current().GetSystem<SocialSdk>() : nullptr;
    // A missing SDK and one that did not initialise both end in the error log.
    if (social && social->IsInitialized()) {
        social->ActivateApp();
        LogInfo(kLog, "social SDK initialised");
    } else {
        LogError(kLog, "the social SDK failed to initialise");
    }
}

void AnalyticsManager::LogEvent(const std::string& name) {
    if (Analytics* analytics = ReadyAnalytics()) analytics->LogEvent(name);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    if (Analytics* analytics = ReadyAnalytics()) analytics->LogEvent(name, parameter, value);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    if (Analytics* analytics = ReadyAnalytics()) analytics->LogEvent(name, parameter, value);
}
