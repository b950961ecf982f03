#pragma once
// Runs a flow graph (FlowGraph.h) for its object; the World's GraphSystem updates it once a
// frame in the flow phase, while the owner is active and enabled. Authored:
// {"type": "FlowGraphOwner", "graph": "flow/game.json"}. Nothing runs until StartGraph.
// An update first checks the transitions in authored order and enters the first that fires;
// otherwise it ticks the current state's run node (once it finishes, it rests).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/graph/Blackboard.h"
#include "engine/graph/FlowGraph.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class Node;
struct TickContext;
}  // namespace detail

class FlowGraphOwner : public Component {
public:
    AssetRef<FlowGraph> graph;
    static void Fields(FieldList<FlowGraphOwner>& f) { f("graph", &FlowGraphOwner::graph); }

    FlowGraphOwner();
    ~FlowGraphOwner() override;

    /// Enters the first state now (its entry runs inside this call); a running graph is
    /// stopped first. Logs and does nothing without a graph.
    void StartGraph();
    /// Interrupts the current state's run node and stops updating.
    void StopGraph();
    bool IsRunning() const { return current_ != kNone; }
    /// The current state's name, "" when stopped.
    const std::string& currentStateName() const;
    /// One update: transitions, else the current state's run node. Called by GraphSystem.
    void UpdateGraph();

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    void Build();
    void Enter(size_t state, const detail::TickContext& ctx);
    detail::TickContext Context();

    std::shared_ptr<const FlowGraph> built_;  // the graph the nodes below were built from
    std::vector<std::unique_ptr<detail::Node>> runs_;   // per state, may be null
    std::vector<std::unique_ptr<detail::Node>> whens_;  // per transition, may be null
    size_t current_ = kNone;
    bool runFinished_ = true;
    Blackboard ownBoard_;
};

}  // namespace engine
