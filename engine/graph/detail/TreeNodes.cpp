/*
 * Builds behaviour trees from JSON and runs them. BuildNode picks a node class for each object and
 * recurses through BuildChildren and BuildChild, so a wrong key or value fails while loading, not
 * in play. At run time a parent calls Tick on its children, which calls their Run; a node that
 * returned Running resumes on its next Tick, any other starts afresh. Progress (current_,
 * finished_, tried_, done_, elapsed_) lives in the nodes and is reset or redrawn only on a fresh
 * run, so one built tree serves one agent.
 */
#include "engine/graph/detail/TreeNodes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/graph/TaskRegistry.h"

namespace engine::detail {

// The policy names the result that ends a Parallel early; if all children finish without it, the
// node returns the opposite result.
enum class ParallelPolicy { FirstFailure, FirstSuccess };
enum class RepeatUntil { Never, Success, Failure };

}  // namespace engine::detail

namespace engine {
template <>
struct EnumNames<detail::ParallelPolicy> {
    static constexpr EnumName<detail::ParallelPolicy> names[] = {{detail::ParallelPolicy::FirstFailure, "FirstFailure"},
                                                                 {detail::ParallelPolicy::FirstSuccess, "FirstSuccess"}};
};
template <>
struct EnumNames<detail::RepeatUntil> {
    static constexpr EnumName<detail::RepeatUntil> names[] = {
        {detail::RepeatUntil::Never, "Never"}, {detail::RepeatUntil::Success, "Success"}, {detail::RepeatUntil::Failure, "Failure"}};
};
}  // namespace engine

namespace engine::detail {
namespace {

using Children = std::vector<std::unique_ptr<Node>>;

// Leaf that hands `fresh` to TaskCalls, which turns it into Start. Node::Interrupt filters out
// nodes that are not running, so an action that has already ended gets no Stop(true) on top of its
// Stop(false).
class ActionNode : public Node {
public:
    explicit ActionNode(std::unique_ptr<ActionTask> task) : task_(std::move(task)) {}

private:
    Status Run(const TickContext& ctx, bool fresh) override { return TaskCalls::Run(*task_, ctx, fresh); }
    void OnInterrupt() override { TaskCalls::Interrupt(*task_); }
    std::unique_ptr<ActionTask> task_;
};

class ConditionNode : public Node {
public:
    explicit ConditionNode(std::unique_ptr<ConditionTask> task) : task_(std::move(task)) {}

private:
    // A check gives its answer at once and never Running, so this node is never resumed or
    // interrupted and asks its task on every Tick.
    Status Run(const TickContext& ctx, bool) override { return TaskCalls::Check(*task_, ctx) ? Status::Success : Status::Failure; }
    std::unique_ptr<ConditionTask> task_;
};

// Owns the children and the index of the one in progress. current_ means something only while the
// node runs; ParallelNode leaves it unused.
class Composite : public Node {
public:
    explicit Composite(Children children) : children_(std::move(children)) {}

protected:
    void OnInterrupt() override {
        // Telling every child is enough for all composites, since Interrupt does nothing on a
        // child that is not running.
        for (auto& c : children_) c->Interrupt();
    }
    Children children_;
    size_t current_ = 0;
};

class SequenceNode : public Composite {
public:
    using Composite::Composite;

private:
    // Resumes at the running child without asking earlier ones again. With [condition, A, B] and A
    // running, current_ is 1 and the next tick goes straight to A; when A succeeds, B starts in
    // that same tick.
    Status Run(const TickContext& ctx, bool fresh) override {
        if (fresh) current_ = 0;
        for (; current_ < children_.size(); ++current_) {
            Status s = children_[current_]->Tick(ctx);
            if (s != Status::Success) return s;
        }
        return Status::Success;
    }
};

class SelectorNode : public Composite {
public:
    SelectorNode(Children children, bool dynamic) : Composite(std::move(children)), dynamic_(dynamic) {}

private:
    // Unless dynamic, a resumed run begins at current_, so children that failed earlier are not
    // tried again until the selector starts afresh.
    Status Run(const TickContext& ctx, bool fresh) override {
        if (fresh) current_ = 0;
        // Dynamic: the children above the running one are asked again first.
        for (size_t i = dynamic_ ? 0 : current_; i < children_.size(); ++i) {
            Status s = children_[i]->Tick(ctx);
            if (s == Status::Failure) continue;
            // If child 2 was running and child 0 now returns Running or Success, child 2 is cut
            // off. Child 0 has already been ticked by then, so its Start comes before child 2's
            // Stop(true). When i is above current_, the old child has just failed and needs no
            // interrupt.
            if (i < current_) children_[current_]->Interrupt();
            current_ = i;
            return s;
        }
        return Status::Failure;
    }
    bool dynamic_;
};

class ParallelNode : public Composite {
public:
    // finished_ is sized from the member children_, because the parameter has been moved from by
    // then.
    ParallelNode(Children children, ParallelPolicy policy)
        : Composite(std::move(children)), policy_(policy), finished_(children_.size()) {}

private:
    Status Run(const TickContext& ctx, bool fresh) override {
        if (fresh) std::fill(finished_.begin(), finished_.end(), false);
        Status decisive = policy_ == ParallelPolicy::FirstFailure ? Status::Failure : Status::Success;
        for (size_t i = 0; i < children_.size(); ++i) {
            // A finished child must be skipped: its Node is no longer running, so another Tick
            // would start it again while its siblings are still busy.
            if (finished_[i]) continue;
            Status s = children_[i]->Tick(ctx);
            if (s == decisive) {
                // Only siblings still running are affected; the deciding child and the finished
                // ones are already stopped. Children after this one get no tick in this round.
                OnInterrupt();
                return s;
            }
            finished_[i] = s != Status::Running;
        }
        // Reached only when no child gave the decisive result. Under FirstFailure, three children
        // that succeed on different ticks yield Success once the last is done; under FirstSuccess,
        // all failing yields Failure.
        if (std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; }))
            return decisive == Status::Failure ? Status::Success : Status::Failure;
        return Status::Running;
    }
    ParallelPolicy policy_;
    std::vector<bool> finished_;
};

class ProbabilitySelectorNode : public Composite {
public:
    ProbabilitySelectorNode(Children children, std::vector<float> weights)
        : Composite(std::move(children)), weights_(std::move(weights)), tried_(children_.size()) {}

private:
    // The draw happens on a fresh start and after a failure, never while a child is Running, so a
    // long action keeps its place. A failed child stays out of the draw until the node starts
    // afresh.
    Status Run(const TickContext& ctx, bool fresh) override {
        if (fresh) {
            std::fill(tried_.begin(), tried_.end(), false);
            if (!Draw()) return Status::Failure;
        }
        for (;;) {
            Status s = children_[current_]->Tick(ctx);
            if (s != Status::Failure) return s;
            tried_[current_] = true;
            if (!Draw()) return Status::Failure;
        }
    }
    // Picks an untried child by weight; false when none with weight is left.
    bool Draw() {
        float total = 0;
        for (size_t i = 0; i < weights_.size(); ++i) total += tried_[i] ? 0 : weights_[i];
        if (total <= 0) return false;
        // Walks the weights, subtracting each until r falls inside one. With weights 1, 0, 3 the
        // total is 4; r = 2.5 passes child 0, leaving 1.5, skips child 1 and lands on child 2.
        float r = Random::Range(0.f, total);
        for (size_t i = 0; i < weights_.size(); ++i) {
            if (tried_[i] || weights_[i] <= 0) continue;
            // Set before the test, so if rounding leaves r just above the last weight, the last
            // eligible child is still picked.
            current_ = i;
            if (r <= weights_[i]) break;
            r -= weights_[i];
        }
        return true;
    }
    std::vector<float> weights_;
    std::vector<bool> tried_;
};

class SwitchNode : public Composite {
public:
    SwitchNode(Children children, BBParam<int> value) : Composite(std::move(children)), value_(std::move(value)) {}

private:
    // The index is read once per run: a variable that changes while a child is running takes
    // effect only at the next fresh start. A negative or too large index fails without touching a
    // child.
    Status Run(const TickContext& ctx, bool fresh) override {
        if (fresh) {
            value_.Resolve(ctx);
            if (value_.value() < 0 || static_cast<size_t>(value_.value()) >= children_.size()) return Status::Failure;
            current_ = static_cast<size_t>(value_.value());
        }
        return children_[current_]->Tick(ctx);
    }
    BBParam<int> value_;
};

class Decorator : public Node {
public:
    explicit Decorator(std::unique_ptr<Node> child) : child_(std::move(child)) {}

protected:
    // The child may be idle while its decorator runs, as between two rounds of a Repeat; Interrupt
    // then does nothing.
    void OnInterrupt() override { child_->Interrupt(); }
    std::unique_ptr<Node> child_;
};

class InverterNode : public Decorator {
public:
    using Decorator::Decorator;

private:
    Status Run(const TickContext& ctx, bool) override {
        Status s = child_->Tick(ctx);
        if (s == Status::Running) return s;
        return s == Status::Success ? Status::Failure : Status::Success;
    }
};

class RepeatNode : public Decorator {
public:
    RepeatNode(std::unique_ptr<Node> child, int times, RepeatUntil until) : Decorator(std::move(child)), times_(times), until_(until) {}

private:
    // Counts finished rounds, whether they succeeded or failed, and returns the last round's own
    // result. With times 3 and until Never, rounds one and two give Running and the third gives
    // its status; until Failure ends early and returns Failure.
    Status Run(const TickContext& ctx, bool fresh) override {
        if (fresh) done_ = 0;
        Status s = child_->Tick(ctx);
        if (s == Status::Running) return s;
        ++done_;
        bool reached = (until_ == RepeatUntil::Success && s == Status::Success) || (until_ == RepeatUntil::Failure && s == Status::Failure);
        if (reached || (times_ != -1 && done_ >= times_)) return s;
        return Status::Running;  // the child starts again next tick
    }
    int times_;
    RepeatUntil until_;
    int done_ = 0;
};

class TimeoutNode : public Decorator {
public:
    TimeoutNode(std::unique_ptr<Node> child, float seconds) : Decorator(std::move(child)), seconds_(seconds) {}

private:
    Status Run(const TickContext& ctx, bool fresh) override {
        // The starting tick counts as 0, and `seconds` is above 0, so the child gets at least one
        // tick.
        elapsed_ = fresh ? 0 : elapsed_ + ctx.dt;
        // Tested before the child runs. With seconds 1 and dt 0.5 the child is ticked at 0 and
        // 0.5, then interrupted at 1.0 without another tick, even if it would have succeeded
        // there.
        if (elapsed_ >= seconds_) {
            child_->Interrupt();
            return Status::Failure;
        }
        return child_->Tick(ctx);
    }
    float seconds_;
    float elapsed_ = 0;
};

// --- Reading ------------------------------------------------------------------------------------

void CheckKeys(const Json& j, ReadContext& ctx, std::initializer_list<std::string_view> known) {
    // Rejecting unknown keys turns a misspelt optional key into a load error instead of a silent
    // default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string list;
        for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        PathStep step(ctx, it.key());
        ctx.Fail("unknown key (expected " + list + ")");
    }
}

// T is deduced from the fallback, so its literal decides what is read: 0.f reads a float, -1 an
// int. An absent key keeps the fallback; a present one is read over it.
template <class T>
T Optional(const Json& j, const char* key, T fallback, ReadContext& ctx) {
    if (!j.contains(key)) return fallback;
    PathStep step(ctx, key);
    ReadValue(j[key], fallback, ctx);
    return fallback;
}

std::unique_ptr<Node> BuildTask(const Json& j, ReadContext& ctx, bool action) {
    const char* key = action ? "action" : "condition";
    TaskKind kind = action ? TaskKind::Action : TaskKind::Condition;
    const TaskType* type = nullptr;
    {
        // The scope ends before the fields are read, so their errors are not reported under the
        // class name's key.
        PathStep step(ctx, key);
        if (!j[key].is_string()) ctx.Fail("expected a task class name");
        type = TaskRegistry::Find(j[key].get<std::string>());
        if (!type || type->kind != kind)
            ctx.Fail("no " + std::string(key) + " task '" + j[key].get<std::string>() + "' (registered: " + TaskRegistry::Names(kind) + ")");
    }
    std::unique_ptr<Task> task = TaskRegistry::Create(*type);
    type->read(*task, j, ctx);  // the fields sit beside the class name
    // The cast holds because the kind was checked above, and Register derives the kind from the
    // task's base class.
    if (action) return std::make_unique<ActionNode>(std::unique_ptr<ActionTask>(static_cast<ActionTask*>(task.release())));
    return std::make_unique<ConditionNode>(std::unique_ptr<ConditionTask>(static_cast<ConditionTask*>(task.release())));
}

// An empty array is refused, so composites can index children_ without checking for zero children.
Children BuildChildren(const Json& j, ReadContext& ctx, int& count) {
    PathStep step(ctx, "children");
    if (!j.contains("children") || !j["children"].is_array() || j["children"].empty())
        ctx.Fail("expected a non-empty array of child nodes");
    Children children;
    for (size_t i = 0; i < j["children"].size(); ++i) {
        PathStep s(ctx, std::to_string(i));
        children.push_back(BuildNode(j["children"][i], ctx, count));
    }
    return children;
}

std::unique_ptr<Node> BuildChild(const Json& j, ReadContext& ctx, int& count) {
    PathStep step(ctx, "child");
    if (!j.contains("child")) ctx.Fail("expected a child node");
    return BuildNode(j["child"], ctx, count);
}

// Guarantees what Draw relies on: one weight per child, none negative, and a total above 0, so the
// first draw finds a child.
std::vector<float> ReadWeights(const Json& j, size_t childCount, ReadContext& ctx) {
    std::vector<float> weights;
    PathStep step(ctx, "weights");
    if (!j.contains("weights")) ctx.Fail("expected one weight per child");
    ReadValue(j["weights"], weights, ctx);
    if (weights.size() != childCount) ctx.Fail("expected " + std::to_string(childCount) + " weights, one per child");
    float total = 0;
    for (float w : weights) {
        if (!std::isfinite(w) || w < 0) ctx.Fail("a weight must be 0 or more");
        total += w;
    }
    if (total <= 0) ctx.Fail("at least one weight must be above 0");
    return weights;
}

}  // namespace

std::unique_ptr<Node> BuildNode(const Json& j, ReadContext& ctx, int& count) {
    if (!j.is_object()) ctx.Fail("expected a node object");
    // Counted before recursing, leaves included: a Sequence with two actions adds 3.
    ++count;
    if (j.contains("action")) return BuildTask(j, ctx, true);
    if (j.contains("condition")) return BuildTask(j, ctx, false);
    if (!j.contains("type") || !j["type"].is_string()) ctx.Fail("a node needs \"action\", \"condition\" or \"type\"");
    std::string type = j["type"].get<std::string>();
    if (type == "Sequence") {
        CheckKeys(j, ctx, {"type", "children"});
        return std::make_unique<SequenceNode>(BuildChildren(j, ctx, count));
    }
    if (type == "Selector") {
        CheckKeys(j, ctx, {"type", "children", "dynamic"});
        bool dynamic = Optional(j, "dynamic", false, ctx);
        return std::make_unique<SelectorNode>(BuildChildren(j, ctx, count), dynamic);
    }
    if (type == "Parallel") {
        CheckKeys(j, ctx, {"type", "children", "policy"});
        auto policy = Optional(j, "policy", ParallelPolicy::FirstFailure, ctx);
        return std::make_unique<ParallelNode>(BuildChildren(j, ctx, count), policy);
    }
    if (type == "ProbabilitySelector") {
        CheckKeys(j, ctx, {"type", "children", "weights"});
        // Children are built first because the weights are checked against their number.
        Children children = BuildChildren(j, ctx, count);
        auto weights = ReadWeights(j, children.size(), ctx);
        return std::make_unique<ProbabilitySelectorNode>(std::move(children), std::move(weights));
    }
    if (type == "Switch") {
        CheckKeys(j, ctx, {"type", "children", "value"});
        if (!j.contains("value")) ctx.Fail("a Switch needs a \"value\" (an int or {\"bb\": name})");
        BBParam<int> value;
        {
            // The path step covers only the value, so errors in the children are not reported
            // under it.
            PathStep step(ctx, "value");
            value.Read(j["value"], ctx);
        }
        return std::make_unique<SwitchNode>(BuildChildren(j, ctx, count), std::move(value));
    }
    if (type == "Inverter") {
        CheckKeys(j, ctx, {"type", "child"});
        return std::make_unique<InverterNode>(BuildChild(j, ctx, count));
    }
    if (type == "Repeat") {
        CheckKeys(j, ctx, {"type", "child", "times", "until"});
        int times = Optional(j, "times", -1, ctx);
        if (times == 0 || times < -1) ctx.Fail("\"times\" must be 1 or more, or -1 for forever");
        auto until = Optional(j, "until", RepeatUntil::Never, ctx);
        return std::make_unique<RepeatNode>(BuildChild(j, ctx, count), times, until);
    }
    if (type == "Timeout") {
        CheckKeys(j, ctx, {"type", "child", "seconds"});
        float seconds = Optional(j, "seconds", 0.f, ctx);
        // Written as a negated test so that NaN is refused too; a missing key reads as 0 and fails
        // here as well.
        if (!(seconds > 0)) ctx.Fail("a Timeout needs \"seconds\" above 0");
        return std::make_unique<TimeoutNode>(BuildChild(j, ctx, count), seconds);
    }
    PathStep step(ctx, "type");
    ctx.Fail("unknown node type '" + type + "' (expected Sequence, Selector, Parallel, ProbabilitySelector, Switch, "
             "Inverter, Repeat or Timeout)");
}

}  // namespace engine::detail
