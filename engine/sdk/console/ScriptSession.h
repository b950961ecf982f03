#pragma once
// The automation mode: the console drives the frame loop. It reads one command a line and
// answers each with one line of JSON, flushed at once; frames advance only when a `frames N`
// command says so, each World::Frame taking the fixed headless frame time. Blank lines and
// lines starting with '#' are not commands and get no answer.
//
// It adds two commands to the console while it runs:
//   frames N   advances N frames; answers {"ok":true,"frame":<frame count>,"time":<unscaled s>}
//              A frame whose code failed (a hook, system or routine threw, or the world stopped)
//              fails the command with that fault and ends the session, as it would spoil a run.
//   quit       answers {"ok":true} and ends the session
#include <iosfwd>
#include <string>

#include "engine/sdk/console/Console.h"

namespace engine {

class ScriptSession {
public:
    /// Registers `frames` and `quit` with `console`; both must outlive the session.
    ScriptSession(World& world, Console& console);
    /// Removes the two commands.
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    /// Runs commands from `in` until `quit`, a failed frame or the end of the input. Returns
    /// true when it ended with `quit`.
    bool Run(std::istream& in, std::ostream& out);
    /// Whether the session ended because a frame failed.
    bool failed() const { return failed_; }

private:
    /// One frame; what failed in it, or empty.
    std::string RunFrame();

    World& world_;
    Console& console_;
    bool quit_ = false;
    bool failed_ = false;
};

}  // namespace engine
