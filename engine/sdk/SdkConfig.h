#pragma once
// Tunables of the service stand-ins, each with its unit and reason.

namespace engine::sdkconfig {

/// Seconds an ad takes to load when nothing is scripted: long enough that the game sees the
/// "loading" state, short enough that an ad is ready before the first fight ends.
constexpr double kAdLoadSeconds = 1.5;
/// Seconds a full-screen ad stays up when nothing is scripted ("a few seconds").
constexpr double kAdShowSeconds = 5.0;
/// Revenue reported per impression, in dollars; a plausible eCPM of 10 per thousand.
constexpr double kAdImpressionRevenue = 0.01;

/// Error codes raised by the ad stand-in, shaped like a mediation SDK's.
constexpr int kAdErrorNoFill = 204;
constexpr int kAdErrorNotInitialised = -5;
constexpr int kAdErrorNotReady = -24;
constexpr int kAdErrorAlreadyShowing = -23;
constexpr int kAdErrorScriptedDisplayFailure = -4205;
constexpr int kAdErrorWrongKind = -5603;  // a unit id used for two kinds of ad

/// The placeholder ad screen, as fractions of the screen: the card in the middle, the close
/// box in its top-right corner (big enough for a thumb on a phone) and the banner strip.
constexpr float kAdCardWidth = 0.6f;
constexpr float kAdCardHeight = 0.6f;
constexpr float kAdCloseBoxSize = 0.08f;  // of the screen height
constexpr float kAdBannerHeight = 0.08f;  // of the screen height
/// The key (SDL's name) that closes the ad or the debugger panel, as the close box does.
constexpr const char* kAdCloseKey = "Escape";

/// Text on the stand-ins' screens and panels, as a share of the screen height with a floor in
/// pixels: 18 pixels at 1280x720, small enough for 15 output lines in the console panel.
constexpr float kScreenTextHeight = 0.025f;
constexpr float kScreenTextMinPixels = 14;
/// The ad card's kind line and the close box's label, as shares of the close box's side.
constexpr float kAdCardTextHeight = 0.5f;
constexpr float kAdCloseTextHeight = 0.28f;
/// The mediation debugger panel, as a share of each screen side, centred.
constexpr float kDebuggerPanelSize = 0.8f;

/// Seconds the remote-configuration fetch takes when nothing is scripted.
constexpr double kRemoteFetchSeconds = 0.5;

/// The key that shows and hides the console overlay in a window (SDL's name for it), and the
/// character it types, which never reaches the command line.
constexpr const char* kConsoleToggleKey = "`";
constexpr char kConsoleToggleCharacter = '`';

/// The console panel's share of the screen height, from the top: the game stays visible below.
constexpr float kConsolePanelHeight = 0.45f;

/// Lines the console overlay keeps for display; older lines scroll away.
constexpr int kConsoleOverlayLines = 200;

/// Frames one automation `frames N` command may run: a typo of a few extra digits must not
/// hang a test run for hours (a million frames is 4.6 hours of game time at 60 per second).
constexpr int kMaxFramesPerCommand = 1'000'000;
/// The frame time of the automation mode, in seconds: the headless fixed frame.
constexpr float kScriptFrameSeconds = 1.f / 60.f;

}  // namespace engine::sdkconfig
