#pragma once
// Contacts per collider pair, read from Bullet's manifolds after each step and compared with
// the step before: new pairs get Enter, lasting pairs Stay, vanished pairs Exit (whatever
// made them vanish). Events go out after the whole step was read, in pair order (lower
// collider id first), so callbacks may change the world freely.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine::detail {

class ContactTracker {
public:
    /// Reads the manifolds of the step just taken.
    void Collect(btDispatcher& dispatcher);
    /// Sends the events of that step.
    void Dispatch();

private:
    struct Pair {
        uint64_t key = 0;
        Handle<Collider> a, b;  // a has the lower id
        bool trigger = false;
        Collision seenByA;      // points, normals and impulse as collider a sees them
    };
    enum class Phase { Enter, Stay, Exit };
    void Deliver(const Pair& pair, Phase phase) const;

    std::vector<Pair> current_, previous_;
};

}  // namespace engine::detail
