/*
 * Holds posted callbacks until the pump's clock reaches their due time, then runs them in time
 * order. One mutex guards the pending list and the sequence counter, and callbacks run with it
 * released, so they can post again without deadlock.
 */
#include "engine/sdk/ServiceQueue.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"

namespace engine {

void ServiceQueue::Post(Event event, double dueUnscaledSeconds) {
    std::lock_guard lock(mutex_);
    pending_.push_back({dueUnscaledSeconds, nextSequence_++, std::move(event)});
}

void ServiceQueue::Pump(double nowUnscaledSeconds) {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        // Events not yet due move to the front and stay pending. At time 2, due times 1, 3 and 2
        // leave 3 behind and hand over 1 and 2.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [&](const Pending& p) { return p.due > nowUnscaledSeconds; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
        pending_.erase(split, pending_.end());
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& p : due) {
        try {
            p.event();
        } catch (const std::exception& e) {  // a game handler's fault never leaves the frame loop
            LogError("ServiceQueue", "a service event handler failed: ", e.what());
        } catch (...) {
            LogError("ServiceQueue", "a service event handler failed with an unknown exception");
        }
    }
}

void ServiceQueue::Clear() {
    std::lock_guard lock(mutex_);
    // Events a running Pump has already taken out are no longer in this list and still run.
    pending_.clear();
}

size_t ServiceQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
