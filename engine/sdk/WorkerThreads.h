#pragma once
// Threads for a service's background jobs (a GIF export, an upload). Each job runs on its own
// thread; the owner's destructor waits for every job, so no job outlives the service whose
// queue it posts its results to. Jobs stop early by watching their own cancel flag.
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThreads {
public:
    enum class Priority { Low, Normal };

    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    /// Waits for every running job.
    ~WorkerThreads();
    /// Runs `job` on a new thread; a Low priority thread yields to the game's own threads.
    /// Threads of jobs that have finished are joined here, so a long session keeps none.
    void Run(std::function<void()> job, Priority priority = Priority::Normal);
    /// Jobs started and not yet finished.
    int runningCount() const;

private:
    struct Worker {
        std::thread thread;
        bool finished = false;
    };
    void JoinFinished();

    mutable std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace engine
