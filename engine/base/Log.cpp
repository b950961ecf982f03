/*
 * Filters log lines and routes them to stderr, a file and an in-memory capture. The switches and
 * outputs sit in one process-wide state, and each public call holds its mutex to the end, so two
 * Write calls can't interleave.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = false;
    bool capture = false;
    std::string captured;
    std::ofstream file;
};
// Built on first use, so logging from another static's constructor works.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}
}  // namespace

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    auto& s = State();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::Write(LogLevel level, std::string_view subsystem, const std::string& message) {
    // The mutex isn't recursive, so enabled is read directly below; calling IsEnabled here would
    // lock it twice.
    std::lock_guard lock(State().mutex);
    auto& s = State();
    // Faults are never silent: a player without --log still sees why something went wrong.
    bool fault = level == LogLevel::Warning || level == LogLevel::Error;
    if (!s.enabled && !s.capture && !fault) return;
    std::string line = std::string("[") + LevelName(level) + "] " + std::string(subsystem) + ": " + message + "\n";
    if (s.capture) s.captured += line;
    // With the log off, a warning goes to stderr unless a capture is on, which then takes it
    // alone.
    if (s.enabled || (fault && !s.capture)) std::fputs(line.c_str(), stderr);
    if (s.enabled && s.file.is_open()) s.file << line << std::flush;
}

// Turning capture off also clears the text, so TakeCaptured has to come first.
void Log::SetCapture(bool on) {
    std::lock_guard lock(State().mutex);
    State().capture = on;
    State().captured.clear();
}

std::string Log::TakeCaptured() {
    std::lock_guard lock(State().mutex);
    std::string out;
    out.swap(State().captured);
    return out;
}

}  // namespace engine
