#pragma once
// Stand-in until the UI tween groups land: a named group on a holder object that animates
// nothing and completes after its authored delay plus duration of unscaled time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
}

class TweenGroup : public engine::Component {
public:
    std::string groupName;
    float globalDuration = 0;
    float globalDelay = 0;

    static void Fields(engine::FieldList<TweenGroup>& f) {
        f("groupName", &TweenGroup::groupName)("globalDuration", &TweenGroup::globalDuration)(
            "globalDelay", &TweenGroup::globalDelay);
    }
    /// Plays the group named `groupName` on `holder`; false (logged "Not found: ...") when the
    /// holder has none, and then `onComplete` is never called.
    static bool Play(engine::Object* holder, std::string_view groupName, std::function<void()> onComplete);
};
