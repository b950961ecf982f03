/*
 * Writes crash reports as JSON files by two routes. Ordinary reports pass through the hook and are
 * formatted and written on the spot. The fatal-signal report is formatted ahead of time into the
 * static fatalReport, and the handler only adds the signal number and writes the bytes out. The
 * handlers are process-wide, so fatalReport.owner admits one reporter at a time, and its
 * destructor gives back the earlier handlers.
 */
#include "engine/sdk/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "CrashReporter";
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The one piece of process state the crash client keeps: what a fatal-signal handler writes.
// It is filled on the main thread while no signal is being handled; `ready` is cleared while
// it is rewritten so a signal in that window writes nothing rather than half a report.
struct FatalReport {
    std::array<char, 1024> path{};
    std::array<char, 16384> tail{};  // the report after `{"signal":N`
    size_t tailLength = 0;
    volatile sig_atomic_t ready = 0;
    // The actions in force before installation, in the order of kFatalSignals; the destructor puts
    // them back.
    std::array<struct sigaction, kFatalSignals.size()> previous{};
    const CrashReporter* owner = nullptr;
};
FatalReport fatalReport;

// write may accept only part of the bytes, so this continues from where it stopped. An error ends
// it, leaving what was already written.
void WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

// Async-signal-safe: open, write and close only, and no allocation.
void OnFatalSignal(int signal) {
    if (fatalReport.ready) {
        // Mode 0600 lets only the file's owner read the report, which may carry user data.
        int fd = open(fatalReport.path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            char head[32] = "{\"signal\":";
            size_t length = std::strlen(head);
            char digits[12];
            int count = 0;
            // Digits come out lowest first and are copied back in reverse: signal 10 is stored as
            // '0', '1' and written as "10". The 10-character prefix and at most 11 digits fit in
            // head.
            for (int v = signal; v > 0 && count < 11; v /= 10) digits[count++] = static_cast<char>('0' + v % 10);
            while (count > 0) head[length++] = digits[--count];
            WriteAll(fd, head, length);
            WriteAll(fd, fatalReport.tail.data(), fatalReport.tailLength);
            close(fd);
        }
    }
    // The signal is blocked while its own handler runs, so the raised one takes effect once this
    // function returns.
    raise(signal);  // SA_RESETHAND restored the default action: this ends the process
}

// The formatted text must stay under 32 characters including its terminator; the longest format
// used here gives 20.
std::string UtcStamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// The timestamp is the moment of formatting, so the fatal-signal report carries the time it was
// prepared.
Json ReportJson(const CrashReport& report) {
    Json attributes = Json::object();
    for (const auto& [key, value] : report.attributes) attributes[key] = value;
    return {{"kind", report.kind}, {"message", report.message}, {"timestamp", UtcStamp("%Y-%m-%dT%H:%M:%SZ")},
            {"attributes", std::move(attributes)}};
}
}  // namespace

CrashReporter::CrashReporter(CrashReporterDef def) : def_(std::move(def)) {}

CrashReporter::~CrashReporter() {
    if (!ownsSignalHandlers_) return;
    // Cleared first, so a signal arriving while the handlers are being restored writes no report.
    fatalReport.ready = 0;
    for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &fatalReport.previous[i], nullptr);
    fatalReport.owner = nullptr;
}

void CrashReporter::SetBeforeSend(BeforeSend hook) {
    beforeSend_ = std::move(hook);
    // Without installed handlers there is nothing to refresh; InstallFatalSignalHandlers prepares
    // the report with whatever hook is set then.
    if (ownsSignalHandlers_) PrepareFatalReport();
}

CrashReport CrashReporter::ApplyHook(CrashReport report) const {
    if (!beforeSend_) return report;
    try {
        // The hook gets a copy, so the original is still intact to return if it throws.
        return beforeSend_(report);
    } catch (const std::exception& e) {
        LogError(kLog, "the before-send hook failed (", e.what(), "); the report is sent as it was");
        return report;
    }
}

std::string CrashReporter::SendReport(CrashReport report) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(def_.reportDir, error);
    fs::path path;
    // The sequence number separates reports made in the same second, such as
    // report-20260102-100000-1.json and then -2. The exists check also skips names left in the
    // folder by another reporter or run.
    do {
        std::string name = "report-" + UtcStamp("%Y%m%d-%H%M%S") + "-" + std::to_string(++sequence_) + ".json";
        path = fs::path(def_.reportDir) / name;
    } while (fs::exists(path, error));
    std::ofstream out(path);
    out << ReportJson(ApplyHook(std::move(report))).dump(2) << '\n';
    // Closing flushes the buffer, so the check below also catches a write that fails only at that
    // point.
    out.close();
    if (!out) {
        LogError(kLog, "cannot write the report ", path.string(), "; check that the folder is writable");
        return {};
    }
    LogInfo(kLog, "report written to ", path.string());
    return path.string();
}

std::string CrashReporter::SendException(const std::exception& error) {
    return SendReport({"exception", error.what(), {}});
}

void CrashReporter::PrepareFatalReport() {
    fatalReport.ready = 0;
    std::string report = ReportJson(ApplyHook({"fatal signal", "the game was stopped by a fatal signal", {}})).dump();
    // For example {"kind":"x"} becomes ,"kind":"x"} and the handler's {"signal":11 in front
    // completes the object.
    std::string tail = "," + report.substr(1) + "\n";  // the object without its "{", after the signal
    // The tail may fill its array because its length is stored, but the path needs one more byte
    // for its terminator, hence >=. On this return ready stays 0.
    if (tail.size() > fatalReport.tail.size() || fatalReportPath_.size() >= fatalReport.path.size()) {
        LogError(kLog, "the fatal-signal report or its path is too long to prepare; a fatal signal will write none");
        return;
    }
    std::memcpy(fatalReport.tail.data(), tail.data(), tail.size());
    fatalReport.tailLength = tail.size();
    std::memcpy(fatalReport.path.data(), fatalReportPath_.c_str(), fatalReportPath_.size() + 1);
    // Set last, once path, tail and length all belong to the same report.
    fatalReport.ready = 1;
}

bool CrashReporter::InstallFatalSignalHandlers() {
    if (ownsSignalHandlers_) return true;
    if (fatalReport.owner) {
        LogError(kLog, "another crash reporter holds the fatal-signal handlers");
        return false;
    }
    std::error_code error;
    // The folder is made now because the handler can only open a file in an existing one.
    std::filesystem::create_directories(def_.reportDir, error);
    fatalReportPath_ = (std::filesystem::path(def_.reportDir) /
                        ("fatal-" + UtcStamp("%Y%m%d-%H%M%S") + "-" + std::to_string(getpid()) + ".json"))
                           .string();
    ownsSignalHandlers_ = true;
    fatalReport.owner = this;
    // This needs fatalReportPath_ set, and comes before the sigaction calls so that the handler
    // finds a finished report from its first signal on.
    PrepareFatalReport();
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &fatalReport.previous[i]);
    return true;
}

}  // namespace engine
