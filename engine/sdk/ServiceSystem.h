#pragma once
// The base of every service stand-in: a System that owns a ServiceQueue and delivers its
// events in the Input phase (phase 1), after the input systems registered before it, so that a
// service event raised by last frame's work reaches the game before this frame's Update.
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/ServiceQueue.h"

namespace engine {

class ServiceSystem : public System {
public:
    void Input() override { queue_.Pump(Time::unscaledTime()); }

protected:
    /// Main thread: raises `event` at the first Input phase `delaySeconds` of unscaled time
    /// from now (0 = next frame).
    void Raise(ServiceQueue::Event event, double delaySeconds = 0) {
        queue_.Post(std::move(event), Time::unscaledTime() + delaySeconds);
    }
    ServiceQueue queue_;
};

}  // namespace engine
