#pragma once
// Behaviour-tree nodes and their reading from JSON. Internal to engine/graph.
//
// Node JSON: a task leaf {"action": "Name", ...fields} or {"condition": "Name", ...fields}, or
// {"type": T, ...} with T one of
//   Sequence {"children"}                      children in order until one fails
//   Selector {"children", "dynamic"}           children in order until one does not fail;
//                                              dynamic re-ticks the higher children every tick
//                                              and interrupts the running lower one when one
//                                              of them does not fail
//   Parallel {"children", "policy"}            all at once; FirstFailure (default) or FirstSuccess
//   ProbabilitySelector {"children", "weights"} one child drawn by weight; on failure another
//   Switch {"children", "value"}               the child at index `value` (int, bindable)
//   Inverter {"child"}                         success and failure swapped
//   Repeat {"child", "times", "until"}         restarts the child on the next tick; times -1 is
//                                              forever; until Success or Failure ends early
//   Timeout {"child", "seconds"}               fails and interrupts the child after `seconds`
// A node that finishes lets its parent go on in the same tick; only Repeat waits a tick, so a
// tick always ends. Times are scaled game seconds.
#include <memory>
#include <vector>

#include "engine/base/Json.h"
#include "engine/graph/detail/TaskCalls.h"

namespace engine::detail {

class Node {
public:
    virtual ~Node() = default;
    /// Runs the node for this tick; a node that was not running starts afresh.
    Status Tick(const TickContext& ctx) {
        Status s = Run(ctx, !running_);
        running_ = s == Status::Running;
        return s;
    }
    /// Cuts a running node off (its running actions get Stop(true)); nothing when not running.
    void Interrupt() {
        if (!running_) return;
        running_ = false;
        OnInterrupt();
    }
    bool running() const { return running_; }

protected:
    virtual Status Run(const TickContext& ctx, bool fresh) = 0;
    virtual void OnInterrupt() {}

private:
    bool running_ = false;
};

/// Builds a node tree; throws ContentError naming the path at fault. `count` grows by the
/// number of nodes built.
std::unique_ptr<Node> BuildNode(const Json& j, ReadContext& ctx, int& count);

}  // namespace engine::detail
