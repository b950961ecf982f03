#pragma once
// The game's analytics events: their names, the rule for reporting a level completed, and the
// social SDK's start-up callback. Nothing is sent before the analytics SDK has reported its
// dependencies usable (GameManager::analyticsReady), and nothing is kept to send later.
#include <cstdint>
#include <string>

struct AnalyticsManager {
    static constexpr const char* FIGHT_START = "fight_start";
    static constexpr const char* FIGHT_END = "fight_won";
    static constexpr const char* GAME_MODE = "game_mode";
    static constexpr const char* ONE_PLAYER = "one_player";
    static constexpr const char* TWO_PLAYER = "two_player";
    static constexpr const char* TAKE_OVER = "take_over";
    static constexpr const char* TAKE_OVER_PAGE = "take_over_page";
    static constexpr const char* LEVEL_ACHIEVED = "level_achieved";
    static constexpr const char* LEVEL_NUMBER = "level_number";
    static constexpr const char* LEVEL_ACHIEVED_10 = "level_achieved_10";
    static constexpr const char* LEVEL_ACHIEVED_20 = "level_achieved_20";

    /// Called as a level-end screen comes in, before its stars are saved: on a device, outside
    /// a developer start level, in a one-player fight that is not the tutorial, a first win of
    /// the loaded level reports it (LogAchievedLevelEvent).
    static void TrackLevelCompletionStats();
    /// "level_achieved" with the level number, plus "level_achieved_10" or "_20" on those
    /// levels; only for the main campaign (mode 0) and a `level` that is a whole number.
    static void LogAchievedLevelEvent(int gameModeIndex, const std::string& level);
    /// The round results are not reported.
    static void LogRoundResultsEvent(int, int, const std::string&) {}
    /// The social SDK finished starting: activate the app, or log the failure.
    static void SocialSdkInitCallback();

    /// Sends the event (with one parameter) when analytics is ready; otherwise drops it.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& parameter, int64_t value);
};
