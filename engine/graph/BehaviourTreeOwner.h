#pragma once
// Runs a behaviour tree for its object, one tick per frame in the component Update (order
// kBehaviourTreeOwnerOrder), on scaled time: at time scale 0 trees still tick, with 0 s.
// Authored: {"type": "BehaviourTreeOwner", "tree": "ai/brawler-full.json", "repeat": true}.
// Nothing runs until StartTree. Each tree asset gets its own instance per owner, built on first
// start and kept, so task state (and Init) survives switching trees and back.
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/graph/Blackboard.h"
#include "engine/graph/BehaviourTree.h"
#include "engine/scene/Component.h"

namespace engine {

class BehaviourTreeOwner : public Component {
public:
    AssetRef<BehaviourTree> tree;  // the tree assigned when the object wakes
    bool repeat = true;            // start the root again, on the next tick, whenever it ends
    static void Fields(FieldList<BehaviourTreeOwner>& f);

    BehaviourTreeOwner();
    ~BehaviourTreeOwner() override;

    /// The tree assigned now, or nullptr.
    const BehaviourTree* current() const { return assigned_.get(); }
    /// Assigns a tree without starting it; a running tree is stopped (interrupted) first.
    void SetTree(std::shared_ptr<const BehaviourTree> tree);
    /// Starts the assigned tree from its root at the next tick; a running one restarts
    /// (interrupted). Logs and does nothing without a tree.
    void StartTree();
    /// Assigns `tree` and starts it.
    void StartTree(std::shared_ptr<const BehaviourTree> tree);
    /// Interrupts the running nodes (their actions get Stop(true)) and stops ticking.
    void StopTree();
    bool IsRunning() const { return running_ != nullptr; }
    /// The object's Blackboard component, else one this owner keeps.
    Blackboard& blackboard();

    /// Assigns the authored tree unless one was set already.
    void Awake() override;
    /// Ticks the running tree with the frame's scaled time.
    void Update() override;
    /// One tick of `dt` scaled seconds (Update passes the frame's).
    void Tick(float dt);

private:
    struct Instance;
    Instance* InstanceFor(const std::shared_ptr<const BehaviourTree>& tree);

    std::shared_ptr<const BehaviourTree> assigned_;
    std::vector<std::unique_ptr<Instance>> instances_;
    Instance* running_ = nullptr;
    Blackboard ownBoard_;
};

}  // namespace engine
