/*
 * Lets a stream of text commands step the game and read back each result. Run passes each line to
 * the console, whose frames and quit commands call back into this object and set the flags that
 * end Run's loop. Those flags are never reset, so a session that has ended stays ended.
 */
#include "engine/sdk/console/ScriptSession.h"

#include <exception>
#include <istream>
#include <ostream>
#include <string>

#include "engine/sdk/SdkConfig.h"

namespace engine {

ScriptSession::ScriptSession(World& world, Console& console) : world_(world), console_(console) {
    console_.Register({
        MakeCommand("frames", {"count"}, "advances the game this many frames",
                    [this](int count) -> CommandResult {
                        // A count out of range fails only this command and the session goes on. A
                        // count of 0 is allowed and reports the current frame without advancing.
                        if (count < 0 || count > sdkconfig::kMaxFramesPerCommand)
                            return CommandResult::Fail("frames: count must be 0 to " +
                                                       std::to_string(sdkconfig::kMaxFramesPerCommand) + ", not " +
                                                       std::to_string(count));
                        for (int i = 0; i < count; ++i)
                            if (std::string fault = RunFrame(); !fault.empty()) {
                                // Ends Run's loop, but only after this failure has been written as
                                // the command's answer.
                                failed_ = true;
                                return CommandResult::Fail("frames: frame " + std::to_string(world_.time().frameCount) +
                                                           " failed: " + fault);
                            }
                        const TimeState& time = world_.time();
                        return CommandResult::Ok({{"frame", time.frameCount}, {"time", time.unscaledTime}});
                    }),
        MakeCommand("quit", {}, "ends the automation session", [this] { quit_ = true; }),
    });
}

ScriptSession::~ScriptSession() {
    // Both functions hold this session's address, so they must leave the console before the
    // session is gone.
    console_.Unregister("frames");
    console_.Unregister("quit");
}

std::string ScriptSession::RunFrame() {
    // The world can record a fault without throwing, so the count is compared before and after the
    // frame; faults from earlier frames are not charged to this one.
    size_t faultsBefore = world_.faultCount();
    try {
        world_.Frame(sdkconfig::kScriptFrameSeconds);
    } catch (const std::exception& e) {
        return e.what();
    }
    if (!world_.stopReason().empty()) return world_.stopReason();
    return world_.faultCount() != faultsBefore ? world_.lastFault() : std::string();
}

bool ScriptSession::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The flags are tested before getline, so no line after quit is taken from the input.
    while (!quit_ && !failed_ && std::getline(in, line)) {
        // Counting \r as blank lets empty lines of a file with CRLF endings be skipped too.
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        out << Console::ToJsonLine(console_.Execute(line)) << std::endl;
    }
    return quit_;
}

}  // namespace engine
