/*
 * Retires the trail of a finished strike: SetupKill moves it under the given parent, fades its
 * start colour and destroys its object once the tween completes. A trail without a renderer has
 * nothing to fade and is destroyed at once.
 */
#include "game/combat/StrikeAreaTrail.h"

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace {
constexpr float kFadeExtraSeconds = 0.5f;
}

void StrikeAreaTrail::Start() {
    if (!tr) tr = GetComponent<engine::TrailRenderer>();
}

void StrikeAreaTrail::SetupKill(engine::Transform& parent, engine::Color color) {
    // A strike can end before the trail's first frame.
    Start();
    transform().SetParent(&parent, true);
    engine::TrailRenderer* trail = tr.Get();
    if (!trail) {
        object().world().Destroy(&object());
        return;
    }
    color.a = 0;
    // The tween holds handles and tests them on use, since renderer or object may go first. A
    // trail time of 0.3 fades over 0.8 seconds.
    engine::Handle<engine::TrailRenderer> target = trail;
    engine::Handle<engine::Object> self = &object();
    engine::Tweens().To<engine::Color>(
        [target] { return target ? target->startColor : engine::Color::Clear(); },
        [target](const engine::Color& c) {
            if (target) target->startColor = c;
        },
        color,
        {.duration = trail->time + kFadeExtraSeconds, .owner = &object(), .onComplete = [self] {
             if (engine::Object* o = self.Get()) o->world().Destroy(o);
         }});
}
