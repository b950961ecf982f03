#pragma once
// The game's own behaviour-tree and flow-graph tasks derive from ConditionTask or ActionTask,
// declare their authored parameters with `static void Fields(FieldList<T>&)` and are
// registered by class name with TaskRegistry::Register<T>("Name").
//
//   struct WaitRandom : engine::ActionTask {
//       engine::BBParam<float> minTime, maxTime;  // a literal, or {"bb": "variable"}
//       float randTime = 0;
//       void Start() override { randTime = Random::Range(minTime.value(), maxTime.value()); }
//       void Step() override { if (elapsed() >= randTime) End(); }
//       static void Fields(engine::FieldList<WaitRandom>& f) { f("minTime", &WaitRandom::minTime)("maxTime", &WaitRandom::maxTime); }
//   };
//
// Every owner runs its own instance of a tree, so task fields are per agent. Keep components
// found in Init as Handle<T>: the task outlives a frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"

namespace engine {

class Object;
class Blackboard;
class ConditionTask;
class ActionTask;

namespace detail {
struct TickContext;
struct TaskCalls;

/// A parameter that can be bound to a blackboard variable; resolved before each start/check.
class ParamBase {
public:
    virtual ~ParamBase() = default;
    virtual void Resolve(const TickContext& ctx) = 0;
};
/// Parameters made while a task is being created join that task's list.
void EnlistParam(ParamBase* param);
}  // namespace detail

/// An int or float task parameter: a literal, or a variable of the agent's blackboard
/// ({"bb": "name"}) or of a global one ({"bb": "name", "global": "Board"}). A bound value is
/// read when the task starts (actions) or is checked (conditions); a missing variable keeps
/// the literal (default 0) and logs once. Declare it as a direct member of the task.
template <class T>
class BBParam : public detail::ParamBase {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "BBParam holds an int or a float");

public:
    BBParam() { detail::EnlistParam(this); }
    BBParam(T literal) : literal_(literal), value_(literal) { detail::EnlistParam(this); }
    BBParam(const BBParam&) = default;
    BBParam& operator=(const BBParam&) = default;

    /// The value resolved at the latest start or check.
    T value() const { return value_; }
    /// The bound variable's name, empty for a literal.
    const std::string& variable() const { return variable_; }

    /// Reads the bound variable now (the framework calls it before each start or check).
    void Resolve(const detail::TickContext& ctx) override;
    /// A number, or {"bb": name, "global": board (optional), "value": fallback (optional)}.
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;

private:
    T literal_{};
    T value_{};
    std::string variable_;
    std::string global_;
    bool warned_ = false;
};

/// What conditions and actions share: the agent and its blackboard, valid inside every call.
class Task {
public:
    virtual ~Task() = default;
    /// The object the tree or graph runs for.
    Object& agent() const;
    /// The agent's blackboard (its Blackboard component, else one kept by the owner).
    Blackboard& blackboard() const;
    /// Once per instance, before its first check or start; the agent is set.
    virtual void Init() {}

private:
    friend struct detail::TaskCalls;
    Handle<Object> agent_;
    Blackboard* blackboard_ = nullptr;  // set before every call; the owner keeps it alive
    std::vector<detail::ParamBase*> params_;
    bool initialised_ = false;
};

/// A question about the game, asked each time the tree reaches the node. A tree reaches a node
/// at most once per tick (a running branch resumes below its conditions; Repeat waits for the
/// next tick), so a check may consume flags and random draws.
class ConditionTask : public Task {
public:
    virtual bool Check() = 0;
};

/// Something done over ticks: Start when the node begins (then a first Step in the same tick),
/// Step once per later tick, Stop when it ends (interrupted = false) or is cut off by the tree
/// (interrupted = true).
class ActionTask : public Task {
public:
    virtual void Start() {}
    virtual void Step() {}
    virtual void Stop(bool /*interrupted*/) {}

protected:
    /// Marks the action as ended; the running Start or Step carries on to its end. Ending in
    /// Start means no Step. Calling it again changes only the result.
    void End(bool success = true) { ended_ = success; }
    /// Seconds of game (scaled) time since Start: 0 in the starting tick.
    float elapsed() const { return elapsed_; }

private:
    friend struct detail::TaskCalls;
    std::optional<bool> ended_;
    float elapsed_ = 0;
};

}  // namespace engine
