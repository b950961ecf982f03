/*
 * Looks for a named group among a holder's components and stands in for its animation with a
 * single delayed completion call.
 */
#include "game/seams/TweenGroup.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"

bool TweenGroup::Play(engine::Object* holder, std::string_view groupName, std::function<void()> onComplete) {
    if (holder)
        for (TweenGroup* group : holder->GetComponents<TweenGroup>())
            if (group->groupName == groupName) {
                // A delay of 0.2 and a duration of 0.5 complete after 0.7 seconds. Returning at
                // the first match matters, since onComplete has been moved away and a second group
                // would get an empty callback.
                engine::Tweens().DelayedCall(group->globalDelay + group->globalDuration,
                                             [done = std::move(onComplete)] {
                                                 if (done) done();
                                             },
                                             {.clock = engine::TweenClock::Unscaled, .owner = holder});
                return true;
            }
    engine::LogError("TweenGroup", "Not found: ", holder ? holder->Path() : std::string("(no holder)"), " > ", groupName);
    return false;
}
