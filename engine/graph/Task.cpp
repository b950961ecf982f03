/*
 * Creates tasks, resolves their bindable parameters and runs them for the tree nodes. During
 * Create, parameters enlist themselves in a list that the finished task adopts, so that TaskCalls
 * can resolve them without knowing the task's type. Prepare runs ahead of a check or a run and
 * sets up the agent and blackboard; an action then goes through Start, Step and Stop, while a
 * condition is one Check.
 */
#include "engine/graph/Task.h"

#include "engine/base/Log.h"
#include "engine/graph/Blackboard.h"
#include "engine/graph/BlackboardComponent.h"
#include "engine/graph/GraphSystem.h"
#include "engine/graph/TaskRegistry.h"
#include "engine/graph/detail/TaskCalls.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
// The parameter list of the task being constructed, if any (see TaskRegistry::Create).
std::vector<detail::ParamBase*>*& EnlistTarget() {
    static std::vector<detail::ParamBase*>* target = nullptr;
    return target;
}
}  // namespace

void detail::EnlistParam(ParamBase* param) {
    // Outside Create there is no target list, and the call does nothing.
    if (auto* list = EnlistTarget()) list->push_back(param);
}

std::unique_ptr<Task> TaskRegistry::Create(const TaskType& type) {
    std::vector<detail::ParamBase*> params;
    // Saved so that a Create made from inside another task's constructor gives the outer list back
    // when it is done.
    auto* outer = EnlistTarget();
    EnlistTarget() = &params;
    std::unique_ptr<Task> task;
    try {
        task = type.construct();
    } catch (...) {
        // The target points at a local vector, so it has to be restored on this way out as well.
        EnlistTarget() = outer;
        throw;
    }
    EnlistTarget() = outer;
    detail::TaskCalls::Adopt(*task, std::move(params));
    return task;
}

// Neither accessor checks for null: both work only after Prepare has run, so not in a task's
// constructor.
Object& Task::agent() const { return *agent_.Get(); }
Blackboard& Task::blackboard() const { return *blackboard_; }

// --- Bindable parameters ------------------------------------------------------------------------

template <class T>
void BBParam<T>::Resolve(const detail::TickContext& ctx) {
    if (variable_.empty()) {
        value_ = literal_;
        return;
    }
    // The lookup uses the finding form, so reading a global variable does not create its
    // blackboard. A global name without a graph system gives no board, and the literal is used.
    const Blackboard* board = global_.empty() ? ctx.blackboard : ctx.graphs ? ctx.graphs->FindGlobalBlackboard(global_) : nullptr;
    std::optional<T> found;
    if (board) {
        if constexpr (std::is_same_v<T, int>) found = board->GetInt(variable_);
        else found = board->GetFloat(variable_);
    }
    // A missing variable or a string falls back: {"bb": "hp", "value": 5} gives 5 until a number
    // is written to hp.
    value_ = found.value_or(literal_);
    if (!found && !warned_) {
        warned_ = true;
        LogWarning("Graph", "no number variable '", variable_, "' on ", global_.empty() ? "the agent's blackboard" : "global blackboard '" + global_ + "'",
                   " of ", ctx.agent ? ctx.agent->Path() : std::string("?"), "; using ", literal_, " (write it before the tree starts)");
    }
}

template <class T>
void BBParam<T>::Read(const Json& j, ReadContext& ctx) {
    // Clearing the binding first lets a plain number turn a bound parameter back into an unbound
    // one.
    variable_.clear();
    global_.clear();
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathStep step(ctx, it.key());
            if (it.key() == "bb") ReadValue(it.value(), variable_, ctx);
            else if (it.key() == "global") ReadValue(it.value(), global_, ctx);
            else if (it.key() == "value") ReadValue(it.value(), literal_, ctx);
            else ctx.Fail("unknown key (expected bb, global or value)");
        }
        // The variable name is what marks a parameter as bound, so "global" or "value" alone is
        // not enough.
        if (variable_.empty()) ctx.Fail("a bound parameter needs {\"bb\": \"variable name\"}");
    } else {
        ReadValue(j, literal_, ctx);
    }
    value_ = literal_;
}

template <class T>
Json BBParam<T>::Write() const {
    if (variable_.empty()) return literal_;
    Json j{{"bb", variable_}};
    if (!global_.empty()) j["global"] = global_;
    return j;
}

// The member templates are defined in this file, so a further number type needs its own line here,
// and its own branch in Resolve if GetFloat does not suit it.
template class BBParam<int>;
template class BBParam<float>;

// Looked up on each call, so a Blackboard component added later takes over from the fallback;
// variables already in the fallback are not copied across.
Blackboard& detail::AgentBlackboard(Object& agent, Blackboard& fallback) {
    auto* component = agent.GetComponent<BlackboardComponent>();
    return component ? component->variables : fallback;
}

// --- Calls --------------------------------------------------------------------------------------

void detail::TaskCalls::Prepare(Task& task, const TickContext& ctx) {
    // Refreshed on every call because the board can change between ticks, while the agent is set
    // only once.
    task.blackboard_ = ctx.blackboard;
    if (task.initialised_) return;
    task.initialised_ = true;
    task.agent_ = ctx.agent;
    // Comes before the first Resolve, so a bound parameter does not yet hold its variable's value
    // inside Init.
    task.Init();
}

bool detail::TaskCalls::Check(ConditionTask& task, const TickContext& ctx) {
    Prepare(task, ctx);
    // Conditions resolve at each check and follow the variable; an action resolves only on a fresh
    // run and keeps those values until it ends.
    for (ParamBase* p : task.params_) p->Resolve(ctx);
    return task.Check();
}

detail::Status detail::TaskCalls::Run(ActionTask& task, const TickContext& ctx, bool fresh) {
    Prepare(task, ctx);
    if (fresh) {
        for (ParamBase* p : task.params_) p->Resolve(ctx);
        // The old result and time are cleared before Start, because Start may already end the
        // action.
        task.ended_.reset();
        task.elapsed_ = 0;
        task.Start();
    } else {
        task.elapsed_ += ctx.dt;
    }
    // An action that ended in Start skips Step but still gets its Stop below, in the same tick.
    if (!task.ended_) task.Step();
    if (!task.ended_) return Status::Running;
    task.Stop(false);
    return *task.ended_ ? Status::Success : Status::Failure;
}

}  // namespace engine
