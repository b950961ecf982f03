#pragma once
// The graph module's share of the World: named global blackboards, and the flow-graph owners
// it updates once a frame in the flow phase (after every component's Update, so a state
// requested this frame is entered this frame). Game code reaches it through Graphs().
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/graph/Blackboard.h"
#include "engine/scene/World.h"

namespace engine {

class FlowGraphOwner;

class GraphSystem : public System {
public:
    /// The global blackboard of this name, created empty when missing. The reference stays
    /// valid as long as the World.
    Blackboard& GlobalBlackboard(std::string_view name);
    /// The global blackboard of this name, or nullptr.
    const Blackboard* FindGlobalBlackboard(std::string_view name) const;

    /// Called by FlowGraphOwner::StartGraph; owners are updated in the order they started.
    void AddFlowOwner(FlowGraphOwner* owner);
    /// The World's flow phase: one UpdateGraph of every running, active and enabled owner.
    void FlowUpdate() override;

private:
    std::map<std::string, Blackboard, std::less<>> globals_;
    std::vector<Handle<FlowGraphOwner>> flowOwners_;
};

/// The current World's graph system. Add it when the World is made (world.AddSystem<GraphSystem>());
/// a World without one gets it here, which is for tests and tools only: adding a system inside
/// a frame phase would change the World's system list while it is walked.
GraphSystem& Graphs();

/// Registers the module's component types (Blackboard, BehaviourTreeOwner, FlowGraphOwner)
/// and built-in tasks: condition "Probability" {"percent": int, bindable} is true when a
/// draw of Random::Range(0, 100) is below it; action "Wait" {"seconds": float, bindable}.
/// Call once at start-up, before loading any scene, tree or flow graph.
void RegisterGraphTypes();

}  // namespace engine
