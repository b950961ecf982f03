#pragma once
// Local stand-in for the ad-mediation SDK: interstitial and rewarded ads by unit id, a banner,
// the SDK key and its initialised event, and a mediation debugger. It behaves like the real
// service: a load completes (or fails) after a delay, a shown ad covers the screen for a few
// seconds and raises every event a real SDK raises, in the same order. Every show ends in
// `hidden` or `displayFailed` (a show without a ready ad fails at once), so a game that waits
// for the close always gets one.
//
// All events arrive on the main thread in the Input phase (ServiceSystem); timing runs on the
// World's unscaled clock. Tests script each unit's next loads and shows; unscripted calls use
// the defaults of AdServiceDef.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/ServiceSystem.h"

namespace engine {

enum class AdKind { Interstitial, Rewarded };

/// What the user earned from a rewarded ad.
struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

/// The outcome of one load.
struct AdLoadScript {
    bool fills = true;                                 // false: load-failed with errorCode
    int errorCode = sdkconfig::kAdErrorNoFill;
    double delaySeconds = sdkconfig::kAdLoadSeconds;   // unscaled
};

/// The outcome of one show of a ready ad (events in the order a real SDK raises them).
enum class AdShowOutcome {
    Watched,         // displayed, revenue, (rewarded: reward), hidden
    ClosedEarly,     // displayed, revenue, hidden: no reward
    DisplayFailed,   // display-failed(errorCode) only
    LateReward,      // displayed, revenue, hidden, then reward: real SDKs can do this
    DuplicateClose,  // display-failed(errorCode), then hidden
};
struct AdShowScript {
    AdShowOutcome outcome = AdShowOutcome::Watched;
    double showSeconds = sdkconfig::kAdShowSeconds;  // unscaled, from display to hidden
    int errorCode = sdkconfig::kAdErrorScriptedDisplayFailure;
    AdReward reward;
};

struct AdServiceDef {
    AdLoadScript defaultLoad;  // used when a unit has no scripted load left
    AdShowScript defaultShow;  // used when a unit has no scripted show left
    double initialiseSeconds = 0;  // from Initialize() to the initialised event
};

/// The events of one ad kind. Unset handlers are skipped. `unit` is the ad unit id.
struct AdEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int errorCode)> loadFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit, int errorCode)> displayFailed;
    std::function<void(const std::string& unit)> clicked;
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit, double revenueDollars)> revenuePaid;
    std::function<void(const std::string& unit, const AdReward& reward)> rewardReceived;  // rewarded only
};

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerState {
    std::string label;  // "banner 1", for logs
    BannerPosition position = BannerPosition::BottomCenter;
    Color backgroundColor = Color::Clear();
    std::string placement;
    bool visible = false;
};

/// The full-screen ad on screen now, for the window to draw.
struct AdOnScreen {
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    std::string placement;
    double remainingSeconds = 0;  // unscaled, until it closes by itself
    double totalSeconds = 0;      // unscaled, from display to close
};

class AdService : public ServiceSystem {
public:
    explicit AdService(AdServiceDef def = {});

    // --- SDK ---------------------------------------------------------------------------------
    /// Stores the SDK key. The key is a secret: it is never logged, shown or written.
    void SetSdkKey(std::string key);
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    /// Runs `handler` on the main thread once the SDK is initialised (set before Initialize).
    void SetInitializedHandler(std::function<void()> handler);
    /// Starts initialisation; the initialised event follows after def.initialiseSeconds. A
    /// second call does nothing. Without a key it still initialises (the stand-in needs none)
    /// and logs a warning, as a real SDK would refuse to in a release build.
    void Initialize();
    bool IsInitialized() const { return initialised_; }

    // --- Interstitial and rewarded ads ---------------------------------------------------------
    /// The handlers of each kind; assign them before the first load.
    AdEvents& interstitialEvents() { return interstitialEvents_; }
    AdEvents& rewardedEvents() { return rewardedEvents_; }
    /// Starts loading one ad of `unit`; loaded or load-failed follows. Ignored (with a log
    /// line) while that unit is loading, ready or showing. Before initialisation: load-failed.
    void LoadInterstitial(const std::string& unit) { Load(AdKind::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdKind::Rewarded, unit); }
    /// Whether `unit` holds a loaded ad that can be shown now.
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdKind::Interstitial, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdKind::Rewarded, unit); }
    /// Shows the ready ad of `unit` full screen, tagged with `placement`, and plays the unit's
    /// next show script. Not ready, or another ad on screen: display-failed on the next frame.
    void ShowInterstitial(const std::string& unit, const std::string& placement) {
        Show(AdKind::Interstitial, unit, placement);
    }
    void ShowRewardedAd(const std::string& unit, const std::string& placement) {
        Show(AdKind::Rewarded, unit, placement);
    }
    /// The user pressed Close/Skip: the ad on screen closes next frame with no reward. Does
    /// nothing when no ad is on screen.
    void CloseAdOnScreen();
    /// The user clicked the ad on screen: clicked next frame.
    void ClickAdOnScreen();
    /// The ad on screen now, if any.
    std::optional<AdOnScreen> adOnScreen() const;

    // --- Banner ------------------------------------------------------------------------------
    /// Creates (or re-creates) the hidden banner of `unit` at `position`.
    void CreateBanner(const std::string& unit, BannerPosition position);
    /// The calls below log an error and do nothing for a unit without a banner.
    void SetBannerBackgroundColor(const std::string& unit, const Color& color);
    void SetBannerPlacement(const std::string& unit, const std::string& placement);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    /// The banner of `unit`, or nullptr; valid until the next banner call.
    const BannerState* banner(const std::string& unit) const;
    /// Every banner created, by unit id.
    const std::map<std::string, BannerState>& banners() const { return banners_; }
    int bannerCreateCount() const { return bannerCreates_; }

    // --- Mediation debugger ------------------------------------------------------------------
    /// Opens the debugger panel (the ad screen draws it until a press closes it) and returns
    /// the state lines; also writes them to the log.
    std::string ShowMediationDebugger();
    /// The SDK's state and every unit's, one line each, as of now.
    std::string MediationDebuggerState() const;
    bool IsMediationDebuggerShown() const { return debuggerShown_; }
    void CloseMediationDebugger() { debuggerShown_ = false; }

    // --- Scripting (tests) ---------------------------------------------------------------------
    /// Queues the outcome of the next unscripted load or show of `unit`, in call order.
    void ScriptLoad(const std::string& unit, AdLoadScript script);
    void ScriptShow(const std::string& unit, AdShowScript script);
    /// A ready ad of `unit` expires silently (not ready any more), as cached ads do.
    void ExpireAd(const std::string& unit);
    int loadCount(const std::string& unit) const;
    int showCount(const std::string& unit) const;

private:
    enum class Status { Idle, Loading, Ready, Showing };
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        Status status = Status::Idle;
        int loads = 0;
        int shows = 0;
        std::deque<AdLoadScript> loadScripts;
        std::deque<AdShowScript> showScripts;
        std::string label;  // "rewarded 1": logs never name the unit id, which is a setting
    };
    struct OnScreen {
        AdKind kind;
        std::string unit;
        std::string placement;
        AdShowScript script;
        double endsAt = 0;  // unscaled clock
        int id = 0;
    };

    void Load(AdKind kind, const std::string& unit);
    bool IsReady(AdKind kind, const std::string& unit) const;
    void Show(AdKind kind, const std::string& unit, const std::string& placement);
    void FailDisplay(AdKind kind, const std::string& unit, int errorCode);
    /// Ends the ad on screen if it is still show `id`; `watched` pays a rewarded ad.
    void EndShow(int id, bool watched);
    /// The unit, created on first use; nullptr (logged) when it was first used as another kind.
    Unit* UnitOf(AdKind kind, const std::string& unit);
    const Unit* FindUnit(const std::string& unit) const;
    AdEvents& EventsOf(AdKind kind) { return kind == AdKind::Rewarded ? rewardedEvents_ : interstitialEvents_; }
    BannerState* FindBanner(const std::string& unit, const char* call);

    AdServiceDef def_;
    std::string sdkKey_;
    std::function<void()> initializedHandler_;
    bool initialising_ = false;
    bool initialised_ = false;
    bool debuggerShown_ = false;
    AdEvents interstitialEvents_;
    AdEvents rewardedEvents_;
    std::map<std::string, Unit> units_;
    std::optional<OnScreen> onScreen_;
    int nextShowId_ = 1;
    std::map<std::string, BannerState> banners_;
    int bannerCreates_ = 0;
};

}  // namespace engine
