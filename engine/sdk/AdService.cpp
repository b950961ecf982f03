/*
 * Simulates an ad SDK: units are loaded, shown and ended on timers, with outcomes taken from
 * scripts queued per unit or from the defaults in def_. A unit goes from Idle through Loading and
 * Ready to Showing and back to Idle, and Load needs Initialize to have completed first. State
 * changes such as taking a script or occupying the screen happen inside the call, while results
 * reach the handlers through callbacks given to Raise. One full-screen ad at most is held in
 * onScreen_; banners live apart from it and raise no events.
 */
#include "engine/sdk/AdService.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "AdService";

// Calling an empty std::function throws, so events nobody listens to are skipped here. The two
// parameter packs let the argument types differ from the handler's own, as long as they convert.
template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& handler, const Args&... args) {
    if (handler) handler(args...);
}

const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

// Scripts are used up in the order they were queued. With two queued, the first two calls get them
// and the third gets the fallback.
template <class T>
T PopOr(std::deque<T>& scripts, const T& fallback) {
    if (scripts.empty()) return fallback;
    T next = std::move(scripts.front());
    scripts.pop_front();
    return next;
}
}  // namespace

AdService::AdService(AdServiceDef def) : def_(std::move(def)) {}

void AdService::SetSdkKey(std::string key) { sdkKey_ = std::move(key); }

void AdService::SetInitializedHandler(std::function<void()> handler) { initializedHandler_ = std::move(handler); }

void AdService::Initialize() {
    // The flag is set before the delay starts, so a repeated call cannot schedule a second
    // initialisation.
    if (initialising_) return;
    initialising_ = true;
    if (sdkKey_.empty()) LogWarning(kLog, "initialising without an SDK key; set the ad SDK key setting for a real SDK");
    Raise(
        [this] {
            initialised_ = true;
            LogInfo(kLog, "initialised");
            // The handler is looked up when the callback runs, so one set after Initialize but
            // before completion is still called.
            if (initializedHandler_) initializedHandler_();
        },
        def_.initialiseSeconds);
}

// Finds or creates the unit and fixes its kind on first use; returns null when a later call asks
// for the other kind. An empty label marks a unit whose kind is not yet fixed.
AdService::Unit* AdService::UnitOf(AdKind kind, const std::string& unit) {
    Unit& u = units_[unit];
    if (u.label.empty()) {  // first load or show: the unit takes this kind (scripts may come first)
        u.kind = kind;
        int sameKind = 0;
        // The new unit's own label is still empty, so the loop passes over it and the increment
        // below counts it: with one rewarded unit known, the next becomes "rewarded 2".
        for (auto& [id, other] : units_) sameKind += !other.label.empty() && other.kind == kind;
        ++sameKind;
        u.label = std::string(KindName(kind)) + " " + std::to_string(sameKind);
    }
    if (u.kind != kind) {
        LogError(kLog, "the unit of ", u.label, " was used as a ", KindName(kind), " unit; give each kind its own unit id");
        return nullptr;
    }
    return &u;
}

const AdService::Unit* AdService::FindUnit(const std::string& unit) const {
    auto it = units_.find(unit);
    return it == units_.end() ? nullptr : &it->second;
}

void AdService::Load(AdKind kind, const std::string& unit) {
    Unit* u = UnitOf(kind, unit);
    if (!u || !initialised_) {
        if (u && !initialised_) LogError(kLog, "load of ", u->label, " before the SDK is initialised");
        // A wrong kind takes precedence over a missing initialisation. The event goes to the
        // handlers of the kind asked for, not the kind the unit has.
        int code = u ? sdkconfig::kAdErrorNotInitialised : sdkconfig::kAdErrorWrongKind;
        Raise([this, kind, unit, code] { Call(EventsOf(kind).loadFailed, unit, code); });
        return;
    }
    // A repeated load raises no event of its own; the caller hears only from the load already
    // under way.
    if (u->status != Status::Idle) {
        LogDebug(kLog, "load of ", u->label, " ignored: it is already loading, ready or on screen");
        return;
    }
    ++u->loads;
    u->status = Status::Loading;
    // The script is taken when the load starts, so one queued during the delay applies to the next
    // load.
    AdLoadScript script = PopOr(u->loadScripts, def_.defaultLoad);
    Raise(
        [this, kind, unit, script] {
            Unit& loaded = units_[unit];
            // A failed load returns the unit to Idle, which lets the game try again, even from
            // inside the loadFailed handler.
            loaded.status = script.fills ? Status::Ready : Status::Idle;
            if (script.fills) Call(EventsOf(kind).loaded, unit);
            else Call(EventsOf(kind).loadFailed, unit, script.errorCode);
        },
        script.delaySeconds);
}

bool AdService::IsReady(AdKind kind, const std::string& unit) const {
    const Unit* u = FindUnit(unit);
    return u && u->kind == kind && u->status == Status::Ready;
}

void AdService::FailDisplay(AdKind kind, const std::string& unit, int errorCode) {
    Raise([this, kind, unit, errorCode] { Call(EventsOf(kind).displayFailed, unit, errorCode); });
}

void AdService::Show(AdKind kind, const std::string& unit, const std::string& placement) {
    Unit* u = UnitOf(kind, unit);
    if (!u) return FailDisplay(kind, unit, sdkconfig::kAdErrorWrongKind);
    // Checked before readiness, so a refused show leaves a ready ad unspent for later.
    if (onScreen_) {
        LogWarning(kLog, "show of ", u->label, " while another ad is on screen");
        return FailDisplay(kind, unit, sdkconfig::kAdErrorAlreadyShowing);
    }
    if (u->status != Status::Ready) {
        LogWarning(kLog, "show of ", u->label, " with no ad ready");
        return FailDisplay(kind, unit, initialised_ ? sdkconfig::kAdErrorNotReady : sdkconfig::kAdErrorNotInitialised);
    }
    // Counts shows that had a ready ad, including those scripted to fail.
    ++u->shows;
    AdShowScript script = PopOr(u->showScripts, def_.defaultShow);
    LogInfo(kLog, "showing ", u->label, " at placement '", placement, "'");
    switch (script.outcome) {
        case AdShowOutcome::DisplayFailed:
            u->status = Status::Idle;
            return FailDisplay(kind, unit, script.errorCode);
        case AdShowOutcome::DuplicateClose:
            // Here the caller gets displayFailed and then hidden for one show, though the ad never
            // occupies the screen.
            u->status = Status::Idle;
            FailDisplay(kind, unit, script.errorCode);
            Raise([this, kind, unit] { Call(EventsOf(kind).hidden, unit); });
            return;
        default: break;
    }
    u->status = Status::Showing;
    int id = nextShowId_++;
    // Set at once, so a second Show in the same frame is refused and the ad is drawn without
    // waiting for the displayed event.
    onScreen_ = OnScreen{kind, unit, placement, script, Time::unscaledTime() + script.showSeconds, id};
    Raise([this, kind, unit] {
        Call(EventsOf(kind).displayed, unit);
        Call(EventsOf(kind).revenuePaid, unit, sdkconfig::kAdImpressionRevenue);
    });
    // The timed end carries the show's id because the ad may be closed earlier. If show 7 is
    // closed after 2 of its 5 seconds, its timer later finds no ad, or show 8, and EndShow ignores
    // it.
    Raise([this, id, watched = script.outcome == AdShowOutcome::Watched] { EndShow(id, watched); }, script.showSeconds);
}

void AdService::EndShow(int id, bool watched) {
    if (!onScreen_ || onScreen_->id != id) return;
    // The show is moved out and its unit freed before any handler runs, so a hidden handler can
    // load the same unit again or show another ready one.
    OnScreen ended = std::move(*onScreen_);
    onScreen_.reset();
    units_[ended.unit].status = Status::Idle;
    AdEvents& events = EventsOf(ended.kind);
    bool rewarded = ended.kind == AdKind::Rewarded;
    // A reward for a watched ad arrives before hidden; the LateReward outcome sends it afterwards
    // through a separate Raise.
    if (rewarded && watched) Call(events.rewardReceived, ended.unit, ended.script.reward);
    Call(events.hidden, ended.unit);
    if (rewarded && ended.script.outcome == AdShowOutcome::LateReward)
        Raise([this, unit = ended.unit, reward = ended.script.reward] {
            Call(rewardedEvents_.rewardReceived, unit, reward);
        });
}

void AdService::CloseAdOnScreen() {
    // The id is captured now, so two quick presses end one show and the second callback does
    // nothing.
    if (onScreen_) Raise([this, id = onScreen_->id] { EndShow(id, false); });
}

void AdService::ClickAdOnScreen() {
    if (onScreen_) Raise([this, kind = onScreen_->kind, unit = onScreen_->unit] { Call(EventsOf(kind).clicked, unit); });
}

std::optional<AdOnScreen> AdService::adOnScreen() const {
    if (!onScreen_) return std::nullopt;
    // Clamped because the end time can pass before EndShow has run. Unscaled time keeps the
    // countdown independent of the game's time scale.
    double remaining = std::max(0.0, onScreen_->endsAt - Time::unscaledTime());
    return AdOnScreen{onScreen_->kind, onScreen_->unit, onScreen_->placement, remaining, onScreen_->script.showSeconds};
}

void AdService::CreateBanner(const std::string& unit, BannerPosition position) {
    ++bannerCreates_;
    BannerState& banner = banners_[unit];
    // The entry already exists at this point, so the first banner is numbered 1. Creating the same
    // unit again keeps its label but resets position, colour, placement and visibility.
    if (banner.label.empty()) banner.label = "banner " + std::to_string(banners_.size());
    banner = BannerState{banner.label, position, Color::Clear(), {}, false};
}

BannerState* AdService::FindBanner(const std::string& unit, const char* call) {
    auto it = banners_.find(unit);
    if (it != banners_.end()) return &it->second;
    LogError(kLog, call, " of a banner that was never created; call CreateBanner first");
    return nullptr;
}

void AdService::SetBannerBackgroundColor(const std::string& unit, const Color& color) {
    if (BannerState* b = FindBanner(unit, "SetBannerBackgroundColor")) b->backgroundColor = color;
}

void AdService::SetBannerPlacement(const std::string& unit, const std::string& placement) {
    if (BannerState* b = FindBanner(unit, "SetBannerPlacement")) b->placement = placement;
}

void AdService::ShowBanner(const std::string& unit) {
    if (BannerState* b = FindBanner(unit, "ShowBanner")) b->visible = true;
}

void AdService::HideBanner(const std::string& unit) {
    if (BannerState* b = FindBanner(unit, "HideBanner")) b->visible = false;
}

const BannerState* AdService::banner(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : &it->second;
}

std::string AdService::ShowMediationDebugger() {
    debuggerShown_ = true;
    std::string text = MediationDebuggerState();
    LogInfo(kLog, "mediation debugger\n", text);
    return text;
}

std::string AdService::MediationDebuggerState() const {
    // Indexed by the numeric value of Status, so the order must match that enum.
    static constexpr const char* kStatusNames[] = {"idle", "loading", "ready", "on screen"};
    std::ostringstream out;
    out << "SDK: " << (initialised_ ? "initialised" : initialising_ ? "initialising" : "not initialised")
        << ", key " << (sdkKey_.empty() ? "missing" : "set") << "\n";
    for (const auto& [id, u] : units_)
        if (!u.label.empty())  // scripted but never loaded or shown: nothing to list yet
            out << u.label << ": " << kStatusNames[static_cast<int>(u.status)] << " (loads " << u.loads << ", shows "
                << u.shows << ")\n";
    for (const auto& [id, b] : banners_)
        out << b.label << ": " << (b.visible ? "visible" : "hidden") << ", "
            << (b.position == BannerPosition::TopCenter ? "top centre" : "bottom centre") << ", placement '"
            << b.placement << "'\n";
    if (auto shown = adOnScreen())
        out << "on screen: " << FindUnit(shown->unit)->label << " at placement '" << shown->placement << "', "
            << shown->remainingSeconds << " s left\n";
    return out.str();
}

void AdService::ScriptLoad(const std::string& unit, AdLoadScript script) {
    // May create the unit before its first load; the label stays empty, so the kind is still open.
    units_[unit].loadScripts.push_back(script);
}

void AdService::ScriptShow(const std::string& unit, AdShowScript script) {
    units_[unit].showScripts.push_back(std::move(script));
}

void AdService::ExpireAd(const std::string& unit) {
    auto it = units_.find(unit);
    // Only a ready ad can expire, and no event tells the game: it finds out from IsReady or a
    // failed show.
    if (it != units_.end() && it->second.status == Status::Ready) it->second.status = Status::Idle;
}

int AdService::loadCount(const std::string& unit) const {
    // FindUnit does not insert, so asking about an unknown unit gives 0 without creating it.
    // Refused and ignored loads are not counted.
    const Unit* u = FindUnit(unit);
    return u ? u->loads : 0;
}

int AdService::showCount(const std::string& unit) const {
    const Unit* u = FindUnit(unit);
    return u ? u->shows : 0;
}

}  // namespace engine
