/*
 * Reads a flow graph from JSON and checks it in full, so that a bad name, key or node fails at
 * load with its path. States are read first, because the first state and the ends of the
 * transitions are authored as names and stored as indexes into that list. Nodes are built once as
 * a check and thrown away; the graph keeps their JSON, from which owners build their own.
 */
#include "engine/graph/FlowGraph.h"

#include <algorithm>

#include "engine/graph/detail/TreeNodes.h"

namespace engine {
namespace {
// `known` decides what passes, while `expected` is only text for the message, so a new key has to
// be added to both at the call.
void CheckKeys(const Json& j, ReadContext& ctx, std::initializer_list<std::string_view> known, const char* expected) {
    if (!j.is_object()) ctx.Fail(std::string("expected an object with ") + expected);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            PathStep step(ctx, it.key());
            ctx.Fail(std::string("unknown key (expected ") + expected + ")");
        }
}

// The check must come before the lookup, because indexing a const JSON object requires the key to
// exist.
const Json& Required(const Json& j, const char* key, ReadContext& ctx) {
    if (!j.contains(key)) ctx.Fail(std::string("missing \"") + key + "\"");
    return j[key];
}

// Needs g.states to be complete. In a graph with the states "Game Start" and "Pause", "Pause"
// gives 1. Where anyAllowed is false, "Any" falls through to the search and fails, since ReadState
// lets no state have that name.
size_t StateIndex(const FlowGraph& g, const Json& j, const char* key, bool anyAllowed, ReadContext& ctx) {
    PathStep step(ctx, key);
    std::string name;
    ReadValue(Required(j, key, ctx), name, ctx);
    if (anyAllowed && name == "Any") return FlowGraph::kAnyState;
    for (size_t i = 0; i < g.states.size(); ++i)
        if (g.states[i].name == name) return i;
    ctx.Fail("no state named '" + name + "'");
}

// Checks a node by building it once; instances are built per owner.
Json CheckedNode(const Json& j, ReadContext& ctx, int& count) {
    detail::BuildNode(j, ctx, count);
    return j;
}

FlowGraph::State ReadState(const Json& j, ReadContext& ctx, int& count) {
    CheckKeys(j, ctx, {"name", "enter", "run"}, "name, enter or run");
    FlowGraph::State state;
    {
        PathStep step(ctx, "name");
        ReadValue(Required(j, "name", ctx), state.name, ctx);
        // "Any" would be ambiguous as the source of a transition, and the empty name is what an
        // owner reports while stopped.
        if (state.name.empty() || state.name == "Any") ctx.Fail("a state needs a name other than \"\" and \"Any\"");
    }
    if (j.contains("enter")) {
        PathStep step(ctx, "enter");
        state.enter.emplace();
        state.enter->Read(j["enter"], ctx);
        if (state.enter->target.authored()) ctx.Fail("an entry calls the graph owner's own object; remove \"target\"");
    }
    if (j.contains("run")) {
        PathStep step(ctx, "run");
        state.run = CheckedNode(j["run"], ctx, count);
    }
    return state;
}
}  // namespace

std::shared_ptr<FlowGraph> FlowGraph::FromJson(const Json& j, ReadContext& ctx) {
    CheckKeys(j, ctx, {"name", "first", "states", "transitions"}, "name, first, states or transitions");
    auto g = std::make_shared<FlowGraph>();
    // Owners open their own ReadContext with this name when they build the nodes, so later errors
    // still point to the asset.
    g->file = ctx.file();
    {
        PathStep step(ctx, "name");
        ReadValue(Required(j, "name", ctx), g->name, ctx);
    }
    {
        PathStep step(ctx, "states");
        const Json& states = Required(j, "states", ctx);
        if (!states.is_array() || states.empty()) ctx.Fail("expected a non-empty array of states");
        for (size_t i = 0; i < states.size(); ++i) {
            PathStep s(ctx, std::to_string(i));
            g->states.push_back(ReadState(states[i], ctx, g->nodeCount));
            // Compares the new state with those before it; with a duplicate let through,
            // StateIndex would find only the first of the two.
            for (size_t k = 0; k < i; ++k)
                if (g->states[k].name == g->states[i].name) ctx.Fail("a second state named '" + g->states[i].name + "'");
        }
    }
    g->first = StateIndex(*g, j, "first", false, ctx);
    if (j.contains("transitions")) {
        PathStep step(ctx, "transitions");
        if (!j["transitions"].is_array()) ctx.Fail("expected an array of transitions");
        for (size_t i = 0; i < j["transitions"].size(); ++i) {
            PathStep s(ctx, std::to_string(i));
            const Json& tj = j["transitions"][i];
            CheckKeys(tj, ctx, {"from", "to", "when", "afterRun"}, "from, to, when or afterRun");
            Transition t;
            t.from = StateIndex(*g, tj, "from", true, ctx);
            t.to = StateIndex(*g, tj, "to", false, ctx);
            if (tj.contains("when")) {
                PathStep w(ctx, "when");
                // Without this key `when` stays null, and the owner then builds no node and treats
                // the condition as met.
                t.when = CheckedNode(tj["when"], ctx, g->nodeCount);
            }
            if (tj.contains("afterRun")) {
                PathStep a(ctx, "afterRun");
                ReadValue(tj["afterRun"], t.afterRun, ctx);
            }
            // Authored order is kept because it is the priority: an owner takes the first
            // transition that fires.
            g->transitions.push_back(std::move(t));
        }
    }
    return g;
}

}  // namespace engine
