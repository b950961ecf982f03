#pragma once
// The developer console: a registry of commands with typed arguments (Command.h), a parser
// for command lines, and the state of the in-game overlay that shows typed commands and their
// answers (ConsoleOverlay draws it). Lines are data: a command line is split into words and
// matched against registered commands only; nothing is ever handed to a shell.
//
// Line syntax: words separated by spaces; "double quotes" make one word with spaces (a
// backslash escapes a quote or a backslash inside them). Ints and floats in C form, bools as
// true/false/1/0.
//
// The engine registers `help`; the automation mode adds `frames` and `quit` (ScriptSession);
// the app and the game add their own through Register, e.g. from a component's Start:
//   if (auto* console = world.GetSystem<engine::Console>()) console->Register(table);
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"
#include "engine/sdk/console/Command.h"

namespace engine {

class Console : public System {
public:
    Console();

    // --- Commands ------------------------------------------------------------------------
    /// Adds a command. Rejected (false, with a log line naming it): an empty name or one with
    /// spaces, a name already registered (qualify it), or a command without a function.
    bool Register(CommandDef command);
    /// Adds every command of a table; false when any was rejected (the others are added).
    bool Register(std::vector<CommandDef> table);
    /// Removes a command; false when there was none of that name.
    bool Unregister(const std::string& name);
    bool HasCommand(const std::string& name) const { return commands_.count(name) != 0; }
    /// "name arg:type ..." for every command, sorted by name.
    std::vector<std::string> CommandSignatures() const;

    /// Parses and runs one command line. Never throws: an unknown command, a wrong count or
    /// type of arguments, and a command that throws all come back as failures with a message.
    CommandResult Execute(std::string_view line);
    /// A result as one line of JSON: {"ok":true,...data} or {"ok":false,"error":"..."}.
    static std::string ToJsonLine(const CommandResult& result);

    // --- Overlay (windowed) ----------------------------------------------------------------
    /// Phase 1, reading the World's InputSystem when it has one: the console key (backquote)
    /// toggles the overlay; while it shows, typed text edits the command line, Backspace
    /// deletes a character and Return submits the line.
    void Input() override;
    /// A developer command may also open the overlay at once.
    void ToggleOverlay() { overlayVisible_ = !overlayVisible_; }
    void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }
    /// The line being typed into the overlay.
    const std::string& editLine() const { return editLine_; }
    bool IsOverlayVisible() const { return overlayVisible_; }
    /// Runs a line typed into the overlay and prints the line and its answer there.
    CommandResult Submit(std::string_view line);
    /// Adds a line to the overlay's scroll-back (the oldest go beyond a fixed count).
    void Print(std::string line);
    const std::deque<std::string>& overlayLines() const { return overlayLines_; }

private:
    std::map<std::string, CommandDef> commands_;
    std::deque<std::string> overlayLines_;
    std::string editLine_;
    bool overlayVisible_ = false;
};

}  // namespace engine
