#pragma once
// The kind of device the game runs on. Ads, tablet layouts and device-only analytics depend
// on it, and on desktop all of those would be dead code, so both answers come from settings
// (default: desktop, not a device) and tests can choose them.
#include <string_view>

#include "engine/base/EnumNames.h"
#include "engine/scene/World.h"

namespace engine {

enum class PlatformKind { Phone, Tablet, Desktop };
template <>
struct EnumNames<PlatformKind> {
    static constexpr EnumName<PlatformKind> names[] = {
        {PlatformKind::Phone, "phone"}, {PlatformKind::Tablet, "tablet"}, {PlatformKind::Desktop, "desktop"}};
};

struct PlatformDef {
    PlatformKind kind = PlatformKind::Desktop;
    bool runsOnDevice = false;  // a shipped build on a device, not a development build
};

class Platform : public System {
public:
    explicit Platform(PlatformDef def = {}) : def_(def) {}

    PlatformKind kind() const { return def_.kind; }
    bool IsMobile() const { return def_.kind != PlatformKind::Desktop; }
    bool IsTablet() const { return def_.kind == PlatformKind::Tablet; }
    bool RunsOnDevice() const { return def_.runsOnDevice; }

    /// The kind named `name` ("phone", "tablet", "desktop"); an empty name gives desktop, any
    /// other gives desktop and a log line naming `source` (the setting) and the value.
    static PlatformKind ParseKind(std::string_view name, std::string_view source);

private:
    PlatformDef def_;
};

}  // namespace engine
