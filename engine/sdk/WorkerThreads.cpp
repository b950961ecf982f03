/*
 * Runs each job on a thread of its own, which marks itself finished under the mutex as its last
 * step. The next Run joins the finished threads, and the destructor joins whatever is left.
 */
#include "engine/sdk/WorkerThreads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {
// A niceness of 10 lets the frame loop win every contended core without starving the job.
constexpr int kLowPriorityNiceness = 10;
}

WorkerThreads::~WorkerThreads() {
    std::list<Worker> all;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the list nodes in place, so each thread's reference to its Worker stays
        // valid. Joining under the lock would deadlock with a worker waiting to set its flag.
        all.swap(workers_);
    }
    for (Worker& w : all)
        if (w.thread.joinable()) w.thread.join();
}

void WorkerThreads::Run(std::function<void()> job, Priority priority) {
    JoinFinished();
    // Held until the thread is stored, so a very short job cannot be marked finished before its
    // thread can be joined.
    std::lock_guard lock(mutex_);
    Worker& worker = workers_.emplace_back();
    worker.thread = std::thread([this, &worker, priority, job = std::move(job)] {
        // Linux gives each thread its own niceness: this changes only the worker.
        if (priority == Priority::Low && setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowPriorityNiceness) != 0)
            LogWarning("Worker", "cannot lower a background job's priority; it runs at normal priority");
        job();
        std::lock_guard done(mutex_);
        worker.finished = true;
    });
}

int WorkerThreads::runningCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.finished; }));
}

void WorkerThreads::JoinFinished() {
    std::list<Worker> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            // Taken before the splice, which moves the node into the other list.
            auto next = std::next(it);
            if (it->finished) finished.splice(finished.end(), workers_, it);
            it = next;
        }
    }
    for (Worker& w : finished) w.thread.join();
}

}  // namespace engine
