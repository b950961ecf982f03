#pragma once
// Named variables that behaviour trees and game code share: one blackboard per agent (the
// Blackboard component) and named global ones (GraphSystem::GlobalBlackboard). Variables keep
// the order in which they were first written, so listings read the same every run.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

using BlackboardValue = std::variant<int, float, bool, std::string>;

class Blackboard {
public:
    struct Variable {
        std::string name;
        BlackboardValue value;
    };

    /// Writes `name`, creating it when missing; the variable takes the type written.
    void Set(std::string_view name, BlackboardValue value);
    /// The variable, or nullptr.
    const BlackboardValue* Find(std::string_view name) const;
    /// The value as an int (floats truncate, bools are 0/1), or nothing when missing or a string.
    std::optional<int> GetInt(std::string_view name) const;
    /// The value as a float (ints and bools convert), or nothing when missing or a string.
    std::optional<float> GetFloat(std::string_view name) const;
    /// Every variable in first-write order.
    const std::vector<Variable>& variables() const { return variables_; }
    /// "12", "0.5", "true" or the string itself: how a variable is listed in logs.
    static std::string ValueText(const BlackboardValue& value);

    /// Authored as an object of name: value (int, number, bool or string).
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;

private:
    std::vector<Variable> variables_;
};

}  // namespace engine
