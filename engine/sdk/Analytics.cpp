/*
 * Records named events in memory, adds each as a JSON line when the events file is open, and
 * answers a dependency check from a worker thread. The worker posts its answer to the service
 * queue with a due time; Input joins the worker on the main thread, then lets the base class run
 * the queue. A new check and the destructor both join the previous worker first, so at most one
 * exists.
 */
#include "engine/sdk/Analytics.h"

#include <cctype>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "Analytics";
constexpr size_t kMaxNameLength = 40;

bool IsValidName(const std::string& name) {
    // The cast is needed because isalpha is undefined for negative char values. "1up" fails on its
    // first character, a 41-character name on its length.
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

DependencyStatus ProbeEventsFile(const std::string& path) {
    if (path.empty()) return DependencyStatus::Available;
    // Append mode keeps the events already in the file.
    std::ofstream probe(path, std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
}
}  // namespace

Analytics::Analytics(AnalyticsDef def) : def_(std::move(def)) {
    if (def_.dataDir.empty()) return;
    eventsFile_ = (std::filesystem::path(def_.dataDir) / "analytics.jsonl").string();
    out_.open(eventsFile_, std::ios::app);
    if (!out_) LogError(kLog, "cannot open ", eventsFile_, " for appending; events stay in memory");
}

Analytics::~Analytics() {
    if (worker_.joinable()) worker_.join();
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    // Assigning to a std::thread that is still joinable would terminate the process.
    if (worker_.joinable()) worker_.join();
    checkDue_ = Time::unscaledTime() + def_.checkSeconds;
    worker_ = std::thread([this, continuation = std::move(continuation), scripted = def_.scriptedStatus,
                           file = eventsFile_, due = checkDue_] {
        DependencyStatus status = scripted ? *scripted : ProbeEventsFile(file);
        queue_.Post([continuation, status] { if (continuation) continuation(status); }, due);
    });
}

void Analytics::Input() {
    // A check started at 10.0 with checkSeconds 0.5 is joined on the first frame at or after 10.5.
    // Joining before the queue runs means the answer is already posted by then.
    if (worker_.joinable() && Time::unscaledTime() >= checkDue_) worker_.join();
    ServiceSystem::Input();
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (!IsValidName(name)) {
        LogError(kLog, "event '", name, "' dropped: a name is a letter, then letters, digits or '_', at most 40");
        return;
    }
    // Every name is checked before recording, so an event is kept whole or not at all.
    for (const auto& p : parameters)
        if (!IsValidName(p.name)) {
            LogError(kLog, "event '", name, "' dropped: bad parameter name '", p.name, "'");
            return;
        }
    recorded_.push_back({Time::unscaledTime(), name, std::move(parameters)});
    if (out_.is_open()) out_ << ToJsonLine(recorded_.back()) << '\n' << std::flush;
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, std::string value) {
    LogEvent(name, {{parameter, std::move(value)}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    LogEvent(name, {{parameter, value}});
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    Json parameters = Json::object();
    // A repeated parameter name keeps its last value in the line.
    for (const auto& p : event.parameters) std::visit([&](const auto& v) { parameters[p.name] = v; }, p.value);
    Json line = {{"time", event.time}, {"event", event.name}, {"parameters", std::move(parameters)}};
    return line.dump();
}

}  // namespace engine
