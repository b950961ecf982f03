#pragma once
// The 32 named object layers of the project (content/project/layers.json).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    /// Reads {"layers": {"0": "Default", "8": "Physics 1", ...}}; throws ContentError.
    static void Load(const Json& json, const std::string& file);
    /// The layer's number, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    /// A bit mask of the named layers (unknown names are skipped).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Reads a layer authored as a name or a number 0..31.
    static int Read(const Json& j, ReadContext& ctx);

private:
    static std::array<std::string, kCount>& Names();
};

/// A layer mask authored as a list of layer names (or a raw number).
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return value; }
};

}  // namespace engine
