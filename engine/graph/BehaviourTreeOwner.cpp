/*
 * Runs one behaviour tree at a time for an object. Starting a tree stops the running one, then
 * InstanceFor finds or builds the nodes for the assigned tree, and Update feeds them the frame's
 * time through Tick. Instances are added to a list and not removed while the owner lives, so the
 * raw pointer to the running one stays good.
 */
#include "engine/graph/BehaviourTreeOwner.h"

#include "engine/base/Log.h"
#include "engine/graph/GraphSystem.h"
#include "engine/graph/detail/TreeNodes.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

struct BehaviourTreeOwner::Instance {
    // Holding the tree here keeps its address from being reused by another asset, which the
    // pointer match in InstanceFor relies on.
    std::shared_ptr<const BehaviourTree> tree;
    std::unique_ptr<detail::Node> root;
};

void BehaviourTreeOwner::Fields(FieldList<BehaviourTreeOwner>& f) {
    f("tree", &BehaviourTreeOwner::tree)("repeat", &BehaviourTreeOwner::repeat);
}

BehaviourTreeOwner::BehaviourTreeOwner() = default;
BehaviourTreeOwner::~BehaviourTreeOwner() = default;

void BehaviourTreeOwner::Awake() {
    if (!assigned_) assigned_ = tree.shared();
}

void BehaviourTreeOwner::SetTree(std::shared_ptr<const BehaviourTree> t) {
    StopTree();
    assigned_ = std::move(t);
}

void BehaviourTreeOwner::StartTree(std::shared_ptr<const BehaviourTree> t) {
    SetTree(std::move(t));
    StartTree();
}

void BehaviourTreeOwner::StartTree() {
    StopTree();
    if (!assigned_) {
        LogWarning("Graph", object().Path(), ": StartTree without a tree; assign one with SetTree or the \"tree\" field");
        return;
    }
    // A failed build gives nullptr here, which leaves the owner stopped.
    running_ = InstanceFor(assigned_);
}

void BehaviourTreeOwner::StopTree() {
    if (running_) running_->root->Interrupt();
    running_ = nullptr;
}

BehaviourTreeOwner::Instance* BehaviourTreeOwner::InstanceFor(const std::shared_ptr<const BehaviourTree>& t) {
    for (auto& i : instances_)
        if (i->tree == t) return i.get();
    auto made = std::make_unique<Instance>();
    made->tree = t;
    ReadContext ctx(t->file);
    int count = 0;
    try {
        made->root = detail::BuildNode(t->root, ctx, count);
    } catch (const ContentError& e) {
        // The asset was checked when it loaded; only a task registered differently since gets here.
        Assets::ReportError(e);
        return nullptr;
    }
    // The list holds pointers, so growing it does not move the Instance that running_ may point
    // to.
    instances_.push_back(std::move(made));
    return instances_.back().get();
}

Blackboard& BehaviourTreeOwner::blackboard() { return detail::AgentBlackboard(object(), ownBoard_); }

void BehaviourTreeOwner::Update() { Tick(object().world().time().deltaTime); }

void BehaviourTreeOwner::Tick(float dt) {
    if (!running_) return;
    detail::TickContext ctx{&object(), &blackboard(), object().world().GetSystem<GraphSystem>(), dt};
    // Remembered because a task can change running_ during the tick: with repeat off, a tree A
    // that starts tree B and then succeeds must not clear B.
    Instance* ticking = running_;
    detail::Status s = ticking->root->Tick(ctx);
    // A task may have stopped or switched the tree from inside the tick.
    if (s != detail::Status::Running && !repeat && running_ == ticking) running_ = nullptr;
}

}  // namespace engine
