#pragma once
// The game-flow graph asset: states entered by transitions checked once per update.
//   {"name": "Game Flow", "first": "Game Start",
//    "states": [{"name": "Game Start", "enter": "FSM_GameStartEnter"},
//               {"name": "Pause", "enter": "GameManager.FSM_Pause",
//                "run": {"action": "PauseControl", "doPause": true}}],
//    "transitions": [{"from": "Any", "to": "Pause", "when": {"condition": "IsTransitionTo", "state": "Pause"}},
//                    {"from": "Pause", "to": "Title", "afterRun": true}]}
// A state's "enter" is a method binding (engine/scene MethodBinding: a bindable method name,
// optionally "Type.Method", with an optional argument) called on the graph owner's object.
// "run" is an optional behaviour-tree node ticked while the state is current. A transition
// fires when its "when" node (conditions, or Inverter/Sequence/Selector of conditions)
// succeeds and, with "afterRun", the state's run node has finished. "Any" matches every
// state, the target itself included, so a state can be entered again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "engine/scene/Binding.h"

namespace engine {

class FlowGraph {
public:
    static constexpr size_t kAnyState = static_cast<size_t>(-1);
    struct State {
        std::string name;
        std::optional<MethodBinding> enter;
        Json run;  // null when the state runs nothing
    };
    struct Transition {
        size_t from = kAnyState;
        size_t to = 0;
        Json when;  // null: always
        bool afterRun = false;
    };
    std::string name;
    std::string file;
    size_t first = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int nodeCount = 0;

    /// Reads and checks a graph; throws ContentError naming the file and path at fault.
    static std::shared_ptr<FlowGraph> FromJson(const Json& j, ReadContext& ctx);
};

template <>
struct AssetLoader<FlowGraph> {
    static std::shared_ptr<FlowGraph> Load(const Json& json, ReadContext& ctx) { return FlowGraph::FromJson(json, ctx); }
};

}  // namespace engine
