/*
 * Keeps one shared table of layer names and turns names into layer numbers and bit masks. Load
 * replaces the table, and both the lookups and the JSON readers consult it, so content that names
 * layers must be read after Load. Until then only "Default" is known.
 */
#include "engine/scene/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        return n;
    }();
    return names;
}

void Layers::Load(const Json& json, const std::string& file) {
    ReadContext ctx(file);
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object())
        ctx.Fail("expected {\"layers\": {\"number\": \"name\"}}");
    // Names collect in a local table that replaces the shared one at the end, so a failed load
    // keeps the earlier names. Layers absent from the file, even 0, end up unnamed.
    std::array<std::string, kCount> names{};
    PathStep step(ctx, "layers");
    for (auto it = json["layers"].begin(); it != json["layers"].end(); ++it) {
        PathStep s(ctx, it.key());
        int n = -1;
        try {
            n = std::stoi(it.key());
        } catch (...) {
        }
        // std::stoi also accepts "08" and "8x"; both give 8, and the comparison with "8" rejects
        // them.
        if (n < 0 || n >= kCount || std::to_string(n) != it.key()) ctx.Fail("layer numbers are 0..31");
        if (!it.value().is_string()) ctx.Fail("expected a layer name");
        names[n] = it.value().get<std::string>();
    }
    Names() = names;
}

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer.
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < kCount ? Names()[layer] : std::string(); }

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

int Layers::Read(const Json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
        int l = ReadInteger<int>(j, ctx);
        if (l < 0 || l >= kCount) ctx.Fail("layer numbers are 0..31");
        return l;
    }
    if (!j.is_string()) ctx.Fail("expected a layer name");
    int l = NameToLayer(j.get<std::string>());
    if (l < 0) ctx.Fail("unknown layer '" + j.get<std::string>() + "' (see content/project/layers.json)");
    return l;
}

void LayerMask::Read(const Json& j, ReadContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        value = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names");
    value = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        PathStep step(ctx, std::to_string(i));
        // Layers 0 and 8 give 1 | 256 = 257; a repeated name changes nothing.
        value |= 1u << Layers::Read(j[i], ctx);
    }
}

}  // namespace engine
