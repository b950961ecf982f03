#pragma once
// A behaviour-tree asset: {"name": "Brawler - Full", "root": node}, node forms in
// detail/TreeNodes.h. Loading checks every node, task name and field once; each owner then
// builds its own instance, so task state is never shared between agents.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"

namespace engine {

class BehaviourTree {
public:
    std::string name;
    std::string file;
    Json root;          // checked node tree
    int nodeCount = 0;
    /// Reads and checks a tree; throws ContentError naming the file and path at fault.
    static std::shared_ptr<BehaviourTree> FromJson(const Json& j, ReadContext& ctx);
};

template <>
struct AssetLoader<BehaviourTree> {
    static std::shared_ptr<BehaviourTree> Load(const Json& json, ReadContext& ctx) { return BehaviourTree::FromJson(json, ctx); }
};

}  // namespace engine
