#pragma once
// One console command: a name, typed arguments and the function that runs it. Commands are
// made from ordinary functions or lambdas whose parameters are int, float, bool or std::string;
// the argument types are read off the function, so a table of commands reads as a table:
//
//   console.Register({
//       MakeCommand("SetGold", {"newGold"}, "sets the gold and saves it", [](float gold) { ... }),
//       MakeCommand("press", {"team", "button", "direction"}, "holds or releases a fight button",
//                   [](int team, std::string button, std::string direction) -> CommandResult { ... }),
//   });
//
// A function returns void (the command succeeds) or a CommandResult (success with data for the
// JSON answer, or a failure with a message). A thrown exception is caught by the console and
// answered as a failure, never passed on into the frame loop.
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

enum class ArgType { Int, Float, Bool, String };

struct CommandArg {
    std::string name;
    ArgType type;
};

using ArgValue = std::variant<int, float, bool, std::string>;

/// A command's arguments, parsed and checked against its declaration before it runs.
class CommandArgs {
public:
    explicit CommandArgs(std::vector<ArgValue> values) : values_(std::move(values)) {}
    template <class T>
    const T& Get(size_t index) const { return std::get<T>(values_.at(index)); }
    size_t size() const { return values_.size(); }

private:
    std::vector<ArgValue> values_;
};

/// A command's answer: success with data (merged into the JSON answer), or a failure message.
struct CommandResult {
    bool ok = true;
    std::string error;
    Json data = Json::object();
    static CommandResult Ok(Json data = Json::object()) { return {true, {}, std::move(data)}; }
    static CommandResult Fail(std::string error) { return {false, std::move(error), Json::object()}; }
};

struct CommandDef {
    std::string name;  // one word; classes that share a method name qualify it ("TestCommands.SwitchScene")
    std::vector<CommandArg> args;
    std::string help;
    std::function<CommandResult(const CommandArgs&)> run;
};

namespace detail {
template <class T> struct ArgTypeOf;
template <> struct ArgTypeOf<int> { static constexpr ArgType value = ArgType::Int; };
template <> struct ArgTypeOf<float> { static constexpr ArgType value = ArgType::Float; };
template <> struct ArgTypeOf<bool> { static constexpr ArgType value = ArgType::Bool; };
template <> struct ArgTypeOf<std::string> { static constexpr ArgType value = ArgType::String; };

template <class F> struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class... A> struct CallableTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A> struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A> struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (*)(A...)> {};

template <class R, class... A, class F, size_t... I>
CommandDef BuildCommand(std::string name, std::vector<std::string> argNames, std::string help, F fn,
                        std::tuple<A...>*, std::index_sequence<I...>) {
    static_assert(std::is_void_v<R> || std::is_same_v<R, CommandResult>, "a command returns void or CommandResult");
    CommandDef def{std::move(name), {}, std::move(help), {}};
    if (argNames.size() != sizeof...(A)) {  // Console::Register rejects a command without a function
        LogError("Console", "command '", def.name, "' names ", argNames.size(), " arguments but its function takes ",
                 sizeof...(A));
        return def;
    }
    def.args = {CommandArg{argNames[I], ArgTypeOf<A>::value}...};
    def.run = [fn = std::move(fn)](const CommandArgs& args) mutable -> CommandResult {
        if constexpr (std::is_void_v<R>) {
            fn(args.Get<A>(I)...);
            return CommandResult::Ok();
        } else {
            return fn(args.Get<A>(I)...);
        }
    };
    return def;
}
}  // namespace detail

/// A command from a function or lambda; `argNames` names its parameters in order (for help and
/// error messages). Parameter types: int, float, bool, std::string (by value or const&). A
/// count of names that differs from the parameters logs an error and gives a command that
/// Console::Register rejects.
template <class F>
CommandDef MakeCommand(std::string name, std::vector<std::string> argNames, std::string help, F fn) {
    using Traits = detail::CallableTraits<std::decay_t<F>>;
    using Args = typename Traits::Args;
    return detail::BuildCommand<typename Traits::Result>(std::move(name), std::move(argNames), std::move(help),
                                                        std::move(fn), static_cast<Args*>(nullptr),
                                                        std::make_index_sequence<std::tuple_size_v<Args>>{});
}

}  // namespace engine
