/*
 * Gives the crash reporter a hook that adds a fixed attribute to each report before sending. The
 * hook captures nothing, so it does not rely on this component staying alive.
 */
#include "game/services/CrashReportHook.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/CrashReporter.h"

void CrashReportHook::Start() {
    auto* client = object().world().GetSystem<engine::CrashReporter>();
    if (!client) {
        engine::LogWarning("CrashReportHook", "no crash-report client; reports carry no game attribute");
        return;
    }
    client->SetBeforeSend([](engine::CrashReport report) {
        report.attributes[kAttribute] = kAttributeValue;
        return report;
    });
}
