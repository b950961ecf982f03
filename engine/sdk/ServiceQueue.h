#pragma once
// The main-thread event queue every service stand-in delivers through. Services raise their
// events here instead of calling the game directly, so the game only ever sees them on the
// main thread, at one fixed point of the frame (the owning system's Input phase), and a worker
// thread never touches game state. Delays run on the World's unscaled clock, so tests drive
// them with World::Frame(dt) and a paused game (time scale 0) still gets its ad closed.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class ServiceQueue {
public:
    using Event = std::function<void()>;

    /// Any thread: runs `event` at the next Pump whose clock has reached `dueUnscaledSeconds`
    /// (0 = the next Pump). Never runs inside the call that posted it.
    void Post(Event event, double dueUnscaledSeconds = 0);
    /// Main thread: runs every event due by `nowUnscaledSeconds`, earliest first, then in post
    /// order. Events posted while pumping wait for the next Pump. A handler that throws is
    /// logged and the rest still run.
    void Pump(double nowUnscaledSeconds);
    /// Drops every pending event (the service is shutting down).
    void Clear();
    size_t pendingCount() const;

private:
    struct Pending {
        double due;
        uint64_t sequence;
        Event event;
    };
    mutable std::mutex mutex_;
    std::vector<Pending> pending_;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
