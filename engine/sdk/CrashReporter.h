#pragma once
// Local stand-in for the crash-report client. Reports go to JSON files in a local folder only
// (they may carry user data), never over the network:
//   {"kind":"exception","message":"...","timestamp":"2026-01-02T10:00:00Z","attributes":{...}}
// A before-send hook sees and may change every report, the fatal-signal one included, which
// is why that report is formatted in advance: a signal handler may not allocate, so it only
// writes bytes prepared while the game was healthy.
#include <exception>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/World.h"

namespace engine {

struct CrashReport {
    std::string kind;  // "exception", "test", "fatal signal"
    std::string message;
    std::map<std::string, std::string> attributes;
};

struct CrashReporterDef {
    std::string reportDir;  // created on the first report; usually <data dir>/crash-reports
};

class CrashReporter : public System {
public:
    using BeforeSend = std::function<CrashReport(CrashReport)>;

    explicit CrashReporter(CrashReporterDef def);
    /// Restores the signal handlers this reporter installed.
    ~CrashReporter() override;

    /// Sets the hook applied to every report before it is written; an empty hook removes it.
    /// Also re-formats the fatal-signal report, so the hook's attributes reach it too.
    void SetBeforeSend(BeforeSend hook);
    const BeforeSend& beforeSend() const { return beforeSend_; }

    /// Applies the hook (a hook that throws is logged and skipped) and writes the report to a
    /// new file in the report folder. Returns the file's path, or empty (logged) on failure.
    std::string SendReport(CrashReport report);
    /// A caught exception as a report of kind "exception" with its message.
    std::string SendException(const std::exception& error);

    /// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that write the
    /// prepared report (with the signal number) to fatalReportPath(), then let the signal kill
    /// the process as before. Only one reporter at a time: false (logged) when another holds them.
    bool InstallFatalSignalHandlers();
    /// Where a fatal signal writes its report; set by InstallFatalSignalHandlers.
    const std::string& fatalReportPath() const { return fatalReportPath_; }

private:
    CrashReport ApplyHook(CrashReport report) const;
    void PrepareFatalReport();

    CrashReporterDef def_;
    BeforeSend beforeSend_;
    std::string fatalReportPath_;
    bool ownsSignalHandlers_ = false;
    int sequence_ = 0;
};

}  // namespace engine
