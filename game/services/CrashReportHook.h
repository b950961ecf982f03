#pragma once
// Tags every crash report with the game's fixed attribute: when it starts it sets the
// crash-report client's before-send hook (the client is the World's CrashReporter).
#include "engine/scene/Component.h"

class CrashReportHook : public engine::Component {
public:
    static constexpr const char* kAttribute = "eventAtrtibute";
    static constexpr const char* kAttributeValue = "VldgsKvumpxavtHmtpc";

    void Start() override;
};
