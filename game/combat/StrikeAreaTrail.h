#pragma once
// On a strike trail's template: fades the trail out after the strike, still following the limb,
// and then destroys it.
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TrailRenderer;
class Transform;
}  // namespace engine

class StrikeAreaTrail : public engine::Component {
public:
    engine::Handle<engine::TrailRenderer> tr;

    void Start() override;
    /// Parents the trail to `parent` and tweens its start colour to `color` at alpha 0 over the
    /// trail's time plus 0.5 s (unscaled); the trail's object goes when the tween ends.
    void SetupKill(engine::Transform& parent, engine::Color color);
};
