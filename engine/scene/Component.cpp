/*
 * Switches components on and off, calling OnEnable or OnDisable through flags that Object's
 * activation code also reads and sets.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only enabled_ changes; Object::RefreshActive reads it and runs
    // OnEnable once the object becomes active.
    if (!object_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (on && !enableNotified_) {
        enableNotified_ = true;
        World::Guard(this, "OnEnable", [&] { OnEnable(); });
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        World::Guard(this, "OnDisable", [&] { OnDisable(); });
    }
}

}  // namespace engine
