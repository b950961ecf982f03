#pragma once
// Stand-in until the developer tools land: the fighter's own development switches that the
// strike start reads (a log line per strike), all off unless authored.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class HumanidDebug : public engine::Component {
public:
    bool debugStrike = false;
    bool debugStartStrike = false;
    static void Fields(engine::FieldList<HumanidDebug>& f) {
        f("debugStrike", &HumanidDebug::debugStrike)("debugStartStrike", &HumanidDebug::debugStartStrike);
    }
};
