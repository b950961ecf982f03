#pragma once
// Stand-in until the tutorial lands: the step machine's start, which the tutorial screen's
// "In" group calls when it ends, and its reset when the player leaves it. Nothing runs yet.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

class TutorialManager : public engine::Component {
public:
    static inline engine::Handle<TutorialManager> i;
    void StartTutorial() {}
    void Reset() {}
};
