/*
 * Turns a line of text into a call of a registered function, and the function's result back into
 * text. Execute splits the line, looks up its first word, checks the argument count and parses
 * each word by its declared type before it calls anything; the first step that fails returns a
 * failure naming the cause. Submit wraps Execute for the overlay by adding the line and its answer
 * to the scroll-back, and Input feeds Submit from the keys of the current frame. ToJsonLine gives
 * the same result as text for a program to read.
 */
#include "engine/sdk/console/Console.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdk/SdkConfig.h"

namespace engine {
namespace {
constexpr const char* kLog = "Console";

const char* TypeName(ArgType type) {
    switch (type) {
        case ArgType::Int: return "int";
        case ArgType::Float: return "float";
        case ArgType::Bool: return "bool";
        case ArgType::String: return "string";
    }
    return "?";
}

/// Splits a line into words; nothing with an error message when a quote is left open.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote is special only at the start of a word: a"b stays one bare word with the quote
        // in it, while "a b" becomes one word without its quotes.
        if (line[i] != '"') {
            while (i < line.size() && !isSpace(line[i])) word += line[i++];
            words.push_back(std::move(word));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
            word += c;
        }
        if (!closed) {
            error = "a quoted argument is not closed (add a closing \")";
            return std::nullopt;
        }
        // Pushed even when empty, so "" can pass an empty string argument. Text directly after the
        // closing quote starts a new word.
        words.push_back(std::move(word));
    }
    return words;
}

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so the end must be checked too:
    // "12abc" stops at the a and "1.5" read as an int stops at the point, and both are refused.
    // Empty text, a leading plus and an out-of-range number come back as errors in ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<ArgValue> ParseArg(const std::string& text, ArgType type) {
    switch (type) {
        case ArgType::Int:
            if (auto v = ParseNumber<int>(text)) return *v;
            return std::nullopt;
        case ArgType::Float:
            // from_chars reads "inf" and "nan" as floats, so they are refused here before a
            // command can get them.
            if (auto v = ParseNumber<float>(text); v && std::isfinite(*v)) return *v;
            return std::nullopt;
        case ArgType::Bool:
            // The spellings are matched exactly; "TRUE" or "yes" is a type error, unlike in
            // Settings.
            if (text == "true" || text == "True" || text == "1") return true;
            if (text == "false" || text == "False" || text == "0") return false;
            return std::nullopt;
        case ArgType::String: return text;
    }
    return std::nullopt;
}

/// Removes the last UTF-8 character (its continuation bytes are 10xxxxxx).
void EraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // Drops the lead byte, or a plain ASCII character. For é (C3 A9) the loop above removes A9 and
    // this removes C3.
    if (!text.empty()) text.pop_back();
}

// Gives the usage text shared by help and the wrong-count error, such as "frames count:int".
std::string Signature(const CommandDef& command) {
    std::string out = command.name;
    for (const auto& a : command.args) out += " " + a.name + ":" + TypeName(a.type);
    return out;
}
}  // namespace

Console::Console() {
    Register(MakeCommand("help", {}, "lists every command with its arguments", [this] {
        // The list is built when help runs, so it includes commands registered after the
        // constructor.
        return CommandResult::Ok({{"commands", CommandSignatures()}});
    }));
}

bool Console::Register(CommandDef command) {
    const std::string& name = command.name;
    const char* problem = nullptr;
    if (name.empty() || name.find_first_of(" \t\"") != std::string::npos) problem = "its name must be one word";
    else if (commands_.count(name)) problem = "the name is taken; qualify it, e.g. 'Class.Command'";
    else if (!command.run) problem = "it has no function";
    if (problem) {
        LogError(kLog, "command '", name, "' not registered: ", problem);
        return false;
    }
    // The map entry builds its key before its value, so name is copied while command still holds
    // it; name must not be read after this line.
    commands_.emplace(name, std::move(command));
    return true;
}

bool Console::Register(std::vector<CommandDef> table) {
    bool all = true;
    // Register stands before && so that it runs for every entry; the other way round, the first
    // rejection would skip the rest of the table.
    for (auto& command : table) all = Register(std::move(command)) && all;
    return all;
}

bool Console::Unregister(const std::string& name) { return commands_.erase(name) != 0; }

std::vector<std::string> Console::CommandSignatures() const {
    std::vector<std::string> out;
    for (const auto& [name, command] : commands_) out.push_back(Signature(command));
    return out;
}

CommandResult Console::Execute(std::string_view line) {
    std::string error;
    auto words = SplitWords(line, error);
    if (!words) return CommandResult::Fail(error);
    if (words->empty()) return CommandResult::Fail("empty command line (try 'help')");
    const std::string& name = words->front();
    auto it = commands_.find(name);
    if (it == commands_.end()) return CommandResult::Fail("unknown command '" + name + "' (try 'help')");
    const CommandDef& command = it->second;
    // The first word is the command's name, so "press 1 A up" gives 3 arguments.
    size_t given = words->size() - 1;
    if (given != command.args.size())
        return CommandResult::Fail(name + " takes " + std::to_string(command.args.size()) + " argument(s), got " +
                                   std::to_string(given) + ": usage '" + Signature(command) + "'");
    std::vector<ArgValue> values;
    for (size_t i = 0; i < given; ++i) {
        const CommandArg& arg = command.args[i];
        auto value = ParseArg((*words)[i + 1], arg.type);
        if (!value)
            return CommandResult::Fail(name + ": argument '" + arg.name + "' must be " + TypeName(arg.type) + ", not '" +
                                       (*words)[i + 1] + "'");
        // Values are stored in declaration order with the declared type. The function reads them
        // back by index through CommandArgs::Get, whose std::get throws if the type held is a
        // different one.
        values.push_back(std::move(*value));
    }
    try {
        return command.run(CommandArgs(std::move(values)));
    } catch (const std::exception& e) {
        LogError(kLog, name, " failed: ", e.what());
        return CommandResult::Fail(name + " failed: " + e.what());
    } catch (...) {
        LogError(kLog, name, " failed with an unknown exception");
        return CommandResult::Fail(name + " failed with an unknown exception");
    }
}

std::string Console::ToJsonLine(const CommandResult& result) {
    Json line = {{"ok", result.ok}};
    if (!result.ok) line["error"] = result.error;
    // Data that is not an object adds nothing. The keys ok and error are skipped so that data
    // can't overwrite the status: a success with {"ok":false,"n":2} still gives {"ok":true,"n":2}.
    if (result.data.is_object())
        for (const auto& [key, value] : result.data.items())
            if (key != "ok" && key != "error") line[key] = value;
    // An indent of -1 keeps the answer on one line, and replace swaps invalid UTF-8 for a
    // replacement character where the default handler would throw.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

CommandResult Console::Submit(std::string_view line) {
    Print("> " + std::string(line));
    CommandResult result = Execute(line);
    if (!result.ok) Print("error: " + result.error);
    else Print(result.data.empty() ? "ok" : result.data.dump(-1, ' ', false, Json::error_handler_t::replace));
    return result;
}

void Console::Input() {
    const InputSystem* input = World::Current().GetSystem<InputSystem>();
    if (!input) return;
    if (input->WasKeyPressed(sdkconfig::kConsoleToggleKey)) {
        ToggleOverlay();
        // Returning here leaves the text typed in the toggling frame out of the edit line.
        return;
    }
    if (!overlayVisible_) return;
    // The toggle key also types its character, which is dropped so that it never lands in a
    // command. Text is added before Backspace and Return are handled, so characters typed in the
    // same frame as Return belong to the submitted line.
    for (char c : input->typedText())
        if (c != sdkconfig::kConsoleToggleCharacter) editLine_ += c;
    if (input->WasKeyPressed("Backspace")) EraseLastCharacter(editLine_);
    // The exchange empties the edit line before the command runs, so the command already sees it
    // cleared.
    if (input->WasKeyPressed("Return")) Submit(std::exchange(editLine_, {}));
}

void Console::Print(std::string line) {
    overlayLines_.push_back(std::move(line));
    while (overlayLines_.size() > static_cast<size_t>(sdkconfig::kConsoleOverlayLines)) overlayLines_.pop_front();
}

}  // namespace engine
