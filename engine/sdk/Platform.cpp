/*
 * Looks the setting's text up in the PlatformKind name table and falls back to desktop, with a
 * warning only when a non-empty name is unknown.
 */
#include "engine/sdk/Platform.h"

#include "engine/base/Log.h"

namespace engine {

PlatformKind Platform::ParseKind(std::string_view name, std::string_view source) {
    if (name.empty()) return PlatformKind::Desktop;
    if (auto kind = EnumFromString<PlatformKind>(name)) return *kind;
    LogWarning("Platform", source, ": unknown platform kind '", name, "' (expected ", EnumNameList<PlatformKind>(),
               "); using desktop");
    return PlatformKind::Desktop;
}

}  // namespace engine
