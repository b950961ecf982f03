#pragma once
// Records that are content assets of their own (arenas, levels, character types) may be
// authored inline or as the content path of their file. Either way the record keeps an asset
// name apart from its fields, because the game reads names as kinds ("[bonus]", "main menu",
// "Ruins"): an authored `name`, or else the file's stem.
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"

/// Reads `out` from an inline object or from the file a string names; `name` gets the file's
/// stem when the record names itself nothing.
template <class T>
void ReadInlineOrFile(const engine::Json& j, T& out, engine::ReadContext& ctx, std::string& name) {
    if (!j.is_string()) {
        engine::ReadFields(engine::FieldsOf<T>(), j, out, ctx);
        return;
    }
    std::string path = j.get<std::string>();
    if (!engine::Assets::Exists(path)) ctx.Fail("no content file '" + path + "'");
    engine::ReadContext file(path);
    engine::ReadFields(engine::FieldsOf<T>(), engine::Assets::LoadJson(path), out, file);
    if (name.empty()) name = std::filesystem::path(path).stem().string();
}
