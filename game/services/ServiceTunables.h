#pragma once
// Tunables of the ad, analytics and remote-settings managers, each with its unit and reason.

namespace servicetunables {

/// Seconds of game time before a failed ad load is tried again. Game time, so a paused game
/// does not keep asking the ad network for ads nobody can see.
constexpr float kAdLoadRetrySeconds = 3;

/// Unscaled seconds a full-screen ad may stay up before the game gives up waiting for its
/// close: the longest rewarded videos run 30 s plus an end card, so two minutes means the
/// service has stopped answering. The ad then counts as closed without a reward.
constexpr float kAdShowTimeoutSeconds = 120;

/// The largest remote duration taken, in minutes (a week): anything longer is a typo on the
/// server, and would switch ads or review prompts off for good.
constexpr float kMaxRemoteMinutes = 7 * 24 * 60;
/// The largest remote whole number taken (levels, points, difficulty indexes are far below).
constexpr int kMaxRemoteInt = 1000;

}  // namespace servicetunables
