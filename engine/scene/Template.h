#pragma once
// A template: an object tree authored in JSON (content/templates/...). Instantiating builds a
// fresh tree from it, so a change to one instance never reaches the template or another
// instance. Loading a template checks every component and field once.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"

namespace engine {

class Template {
public:
    Json tree;
    std::string file;
    std::string name() const { return StringAt(tree, "name"); }
};

/// Checks an object tree's keys, component types and fields; throws ContentError.
void ValidateObjectTree(const Json& tree, ReadContext& ctx);

template <>
struct AssetLoader<Template> {
    static std::shared_ptr<Template> Load(const Json& json, ReadContext& ctx) {
        ValidateObjectTree(json, ctx);
        auto t = std::make_shared<Template>();
        t->tree = json;
        t->file = ctx.file();
        return t;
    }
};

}  // namespace engine
