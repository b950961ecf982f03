/*
 * Ties each service component class to the name content uses for it, so a name changed here must
 * change in the content too.
 */
#include "game/services/RegisterServiceTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/CrashReportHook.h"
#include "game/services/RemoteSettingsManager.h"

void RegisterServiceTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AdManager>("AdManager");
    TypeRegistry::Register<RemoteSettingsManager>("RemoteSettingsManager");
    TypeRegistry::Register<CrashReportHook>("CrashReportHook");
}
