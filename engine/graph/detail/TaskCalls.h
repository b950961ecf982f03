#pragma once
// How trees and the flow graph call tasks: one place for init-once, parameter binding, the
// once-per-tick check, end flags and elapsed time. Internal to engine/graph.
#include "engine/graph/Task.h"

namespace engine {
class Blackboard;
class GraphSystem;
class Object;
}

namespace engine::detail {

enum class Status { Running, Success, Failure };

/// What one tick of one tree or graph instance runs with.
struct TickContext {
    Object* agent = nullptr;
    Blackboard* blackboard = nullptr;
    const GraphSystem* graphs = nullptr;  // for global blackboards; null when the World has none
    float dt = 0;                         // scaled seconds since the previous tick
};

struct TaskCalls {
    static void Adopt(Task& task, std::vector<ParamBase*> params) { task.params_ = std::move(params); }
    static bool Check(ConditionTask& task, const TickContext& ctx);
    /// Starts the action when `fresh`, then steps it; Stop(false) follows an end.
    static Status Run(ActionTask& task, const TickContext& ctx, bool fresh);
    static void Interrupt(ActionTask& task) { task.Stop(true); }

private:
    static void Prepare(Task& task, const TickContext& ctx);
};

/// The agent's Blackboard component, else `fallback` (kept by the owner).
Blackboard& AgentBlackboard(Object& agent, Blackboard& fallback);

}  // namespace engine::detail
