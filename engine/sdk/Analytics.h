#pragma once
// Local stand-in for the analytics SDK: a dependency check whose work runs on a worker thread,
// and events with parameters, kept in memory and appended as one JSON object a line to
// `<data dir>/analytics.jsonl`:
//   {"time":12.5,"event":"fight_start","parameters":{"game_mode":"one_player"}}
// ("time" is the World's unscaled clock in seconds, so a seeded headless run writes the same
// file every time). Event and parameter names follow the real service's rule (a letter, then
// letters, digits or '_', at most 40); an event with a bad name is dropped with a log line.
//
// The check's worker only probes the events file; its answer reaches the continuation on the
// main thread through the service queue, so the continuation may touch game state.
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/sdk/ServiceSystem.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
template <>
struct EnumNames<DependencyStatus> {
    static constexpr EnumName<DependencyStatus> names[] = {{DependencyStatus::Available, "Available"},
                                                           {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
                                                           {DependencyStatus::UnavailableOther, "UnavailableOther"}};
};

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

struct AnalyticsEvent {
    double time = 0;  // unscaled seconds
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

struct AnalyticsDef {
    std::string dataDir;  // events go to <dataDir>/analytics.jsonl; empty: kept in memory only
    /// Tests: the check's answer. Unset: Available when the events file can be written.
    std::optional<DependencyStatus> scriptedStatus;
    double checkSeconds = 0;  // unscaled, from the check's start to its continuation
};

class Analytics : public ServiceSystem {
public:
    explicit Analytics(AnalyticsDef def = {});
    /// Waits for a running check's worker.
    ~Analytics() override;

    /// Starts the dependency check on a worker thread. `continuation(status)` runs once, on
    /// the main thread, at the first frame def.checkSeconds after this call (never inside it).
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation);
    /// Delivers the check's answer when due (joining its short-lived worker), then the queue.
    void Input() override;

    /// Records the event and appends its line; a bad name logs and records nothing.
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    void LogEvent(const std::string& name, const std::string& parameter, std::string value);
    void LogEvent(const std::string& name, const std::string& parameter, int64_t value);

    /// Every event recorded this run, in order.
    const std::vector<AnalyticsEvent>& events() const { return recorded_; }
    /// The JSON-lines file, or empty when events stay in memory.
    const std::string& eventsFile() const { return eventsFile_; }
    /// One event as its JSON line (without the newline).
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    AnalyticsDef def_;
    std::string eventsFile_;
    std::ofstream out_;
    std::vector<AnalyticsEvent> recorded_;
    std::thread worker_;
    double checkDue_ = 0;
};

}  // namespace engine
