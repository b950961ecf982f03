/*
 * Turns a tree asset's JSON into a BehaviourTree, rejecting unknown top-level keys before it
 * builds the node tree as a check.
 */
#include "engine/graph/BehaviourTree.h"

#include "engine/graph/detail/TreeNodes.h"

namespace engine {

std::shared_ptr<BehaviourTree> BehaviourTree::FromJson(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("name") || !j.contains("root")) ctx.Fail("expected {\"name\": ..., \"root\": node}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "root") {
            PathStep step(ctx, it.key());
            ctx.Fail("unknown key (expected name or root)");
        }
    auto tree = std::make_shared<BehaviourTree>();
    {
        PathStep step(ctx, "name");
        ReadValue(j["name"], tree->name, ctx);
    }
    PathStep step(ctx, "root");
    // The returned nodes are dropped at once; a node that cannot be built throws here, before its
    // JSON is stored.
    detail::BuildNode(j["root"], ctx, tree->nodeCount);
    tree->root = j["root"];
    tree->file = ctx.file();
    return tree;
}

}  // namespace engine
