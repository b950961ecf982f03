#pragma once
// Engine log. Off by default; `--log` turns it on, writing to stderr and to a file. Warnings
// and errors reach stderr even while it is off. Lines read "[LEVEL] Subsystem: message".
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    /// Turns debug and info lines (and the log file) on or off for the whole process.
    static void SetEnabled(bool on);
    static bool IsEnabled();
    /// Also appends every line to `path` (created when missing). An empty path closes the file.
    static void SetFile(const std::string& path);
    /// Writes one line: always for warnings and errors, when enabled for the rest. While
    /// capturing, every line goes to the capture and reaches stderr only when enabled.
    static void Write(LogLevel level, std::string_view subsystem, const std::string& message);
    /// Lines written since the last call (tests, and checks that report faults their own way);
    /// captured whether or not the log is on.
    static void SetCapture(bool on);
    static std::string TakeCaptured();
};

namespace detail {
template <class... Args>
std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
}  // namespace detail

template <class... Args> void LogDebug(std::string_view sys, const Args&... a) { Log::Write(LogLevel::Debug, sys, detail::Concat(a...)); }
template <class... Args> void LogInfo(std::string_view sys, const Args&... a) { Log::Write(LogLevel::Info, sys, detail::Concat(a...)); }
template <class... Args> void LogWarning(std::string_view sys, const Args&... a) { Log::Write(LogLevel::Warning, sys, detail::Concat(a...)); }
template <class... Args> void LogError(std::string_view sys, const Args&... a) { Log::Write(LogLevel::Error, sys, detail::Concat(a...)); }

}  // namespace engine
