/*
 * Drives one flow graph as a state machine whose current state is an index. StartGraph stops what
 * runs, builds nodes if the graph has changed, registers with the GraphSystem and enters the first
 * state; from then on UpdateGraph either moves to another state or ticks the current one. Node
 * lists run parallel to the graph's states and transitions, so one index serves both.
 */
#include "engine/graph/FlowGraphOwner.h"

#include "engine/base/Log.h"
#include "engine/graph/GraphSystem.h"
#include "engine/graph/detail/TreeNodes.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

FlowGraphOwner::FlowGraphOwner() = default;
FlowGraphOwner::~FlowGraphOwner() = default;

namespace {
std::unique_ptr<detail::Node> BuildIfAny(const Json& node, ReadContext& ctx) {
    int count = 0;
    return node.is_null() ? nullptr : detail::BuildNode(node, ctx, count);
}
}  // namespace

// Call only while stopped, since it clears the nodes that current_ indexes. For an unchanged graph
// the nodes are kept, so their tasks are not initialised again on a restart.
void FlowGraphOwner::Build() {
    std::shared_ptr<const FlowGraph> g = graph.shared();
    if (g == built_) return;
    runs_.clear();
    whens_.clear();
    built_ = g;
    if (!g) return;
    ReadContext ctx(g->file);
    try {
        // A null is pushed for a state without a run node, which keeps runs_[i] in step with
        // states[i]; whens_ follows transitions the same way.
        for (const auto& s : g->states) runs_.push_back(BuildIfAny(s.run, ctx));
        for (const auto& t : g->transitions) whens_.push_back(BuildIfAny(t.when, ctx));
    } catch (const ContentError& e) {
        // Checked when the graph loaded; only a task registered differently since gets here.
        Assets::ReportError(e);
        // The node lists may be half filled here. An empty built_ makes StartGraph refuse, and the
        // next Build with a graph clears them and tries again.
        built_.reset();
    }
}

detail::TickContext FlowGraphOwner::Context() {
    return {&object(), &detail::AgentBlackboard(object(), ownBoard_), object().world().GetSystem<GraphSystem>(),
            object().world().time().deltaTime};
}

void FlowGraphOwner::StartGraph() {
    StopGraph();
    Build();
    if (!built_) {
        LogWarning("Graph", object().Path(), ": StartGraph without a loadable \"graph\"");
        return;
    }
    Graphs().AddFlowOwner(this);
    Enter(built_->first, Context());
}

void FlowGraphOwner::StopGraph() {
    if (current_ != kNone && runs_[current_]) runs_[current_]->Interrupt();
    current_ = kNone;
}

const std::string& FlowGraphOwner::currentStateName() const {
    static const std::string none;
    return current_ == kNone ? none : built_->states[current_].name;
}

void FlowGraphOwner::Enter(size_t state, const detail::TickContext& ctx) {
    if (current_ != kNone && runs_[current_]) runs_[current_]->Interrupt();
    current_ = state;
    const FlowGraph::State& s = built_->states[state];
    if (s.enter) s.enter->Invoke(&object());
    // The entry may have stopped or restarted the graph.
    if (current_ != state) return;
    // The run node gets its first tick in the same call as the entry. A state without one counts
    // as finished at once, so its afterRun transitions can fire on the next update.
    runFinished_ = !runs_[state] || runs_[state]->Tick(ctx) != detail::Status::Running;
}

void FlowGraphOwner::UpdateGraph() {
    if (current_ == kNone) return;
    detail::TickContext ctx = Context();
    for (size_t i = 0; i < built_->transitions.size(); ++i) {
        const FlowGraph::Transition& t = built_->transitions[i];
        if (t.from != FlowGraph::kAnyState && t.from != current_) continue;
        if (t.afterRun && !runFinished_) continue;
        if (whens_[i]) {
            detail::Status s = whens_[i]->Tick(ctx);
            // A condition still running counts as not met, and is interrupted so that the next
            // update starts it afresh.
            if (s == detail::Status::Running) whens_[i]->Interrupt();
            if (s != detail::Status::Success) continue;
        }
        Enter(t.to, ctx);
        // At most one transition is taken per update: with A to B and B to C both ready, C is
        // reached on the second.
        return;
    }
    // runFinished_ is true for a state without a run node, so the pointer is not null here.
    if (!runFinished_) runFinished_ = runs_[current_]->Tick(ctx) != detail::Status::Running;
}

}  // namespace engine
