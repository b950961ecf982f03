/*
 * Keeps the global blackboards and the list of flow-graph owners, and supplies the module's
 * built-in tasks and type registration. Owners join the list when they start, and FlowUpdate walks
 * it once per call, with each update run inside World::Guard. Graphs() finds the system in the
 * current World and adds it if there is none.
 */
#include "engine/graph/GraphSystem.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/graph/BlackboardComponent.h"
#include "engine/graph/FlowGraphOwner.h"
#include "engine/graph/GraphConfig.h"
#include "engine/graph/TaskRegistry.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Blackboard& GraphSystem::GlobalBlackboard(std::string_view name) {
    auto it = globals_.find(name);
    // A std::map does not move its entries when others are added, so references given out earlier
    // stay valid.
    if (it == globals_.end()) it = globals_.emplace(std::string(name), Blackboard()).first;
    return it->second;
}

const Blackboard* GraphSystem::FindGlobalBlackboard(std::string_view name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : &it->second;
}

void GraphSystem::AddFlowOwner(FlowGraphOwner* owner) {
    // A restart must not add the owner twice, or it would update twice a frame. A stopped owner
    // keeps its place, and its UpdateGraph returns at once.
    if (std::find(flowOwners_.begin(), flowOwners_.end(), Handle<FlowGraphOwner>(owner)) == flowOwners_.end())
        flowOwners_.push_back(owner);
}

void GraphSystem::FlowUpdate() {
    // Empty handles are dropped before the walk, because erasing inside it would shift the
    // indexes; the null check in the loop covers an owner lost during the walk.
    std::erase_if(flowOwners_, [](const Handle<FlowGraphOwner>& h) { return !h; });
    // Index walk: an entry handler may start another graph, which joins the end of the list.
    for (size_t i = 0; i < flowOwners_.size(); ++i) {
        FlowGraphOwner* owner = flowOwners_[i].Get();
        if (owner && owner->isActiveAndEnabled())
            World::Guard(owner, "flow graph update", [&] { owner->UpdateGraph(); });
    }
}

GraphSystem& Graphs() {
    World& world = World::Current();
    if (auto* s = world.GetSystem<GraphSystem>()) return *s;
    return world.AddSystem<GraphSystem>();
}

namespace {
struct Probability : ConditionTask {
    BBParam<int> percent;
    // With percent at 30, a draw of 29 passes and a draw of 30 does not.
    bool Check() override { return Random::Range(0, 100) < percent.value(); }
    static void Fields(FieldList<Probability>& f) { f("percent", &Probability::percent); }
};

struct Wait : ActionTask {
    BBParam<float> seconds;
    void Step() override {
        // Elapsed time is 0 in the starting tick, so 0 seconds ends at once; 1 second at 0.5 s a
        // frame ends on the third tick.
        if (elapsed() >= seconds.value()) End();
    }
    static void Fields(FieldList<Wait>& f) { f("seconds", &Wait::seconds); }
};
}  // namespace

void RegisterGraphTypes() {
    TypeRegistry::Register<BlackboardComponent>("Blackboard");
    TypeRegistry::Register<BehaviourTreeOwner>("BehaviourTreeOwner", kBehaviourTreeOwnerOrder);
    TypeRegistry::Register<FlowGraphOwner>("FlowGraphOwner");
    TaskRegistry::Register<Probability>("Probability");
    TaskRegistry::Register<Wait>("Wait");
}

}  // namespace engine
