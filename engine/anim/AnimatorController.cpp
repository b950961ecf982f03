/*
 * Builds a state machine from authored JSON, replacing names with indexes, and offers the lookups
 * and condition test that playing it needs. Read goes in a fixed order: parameters, states with
 * their clips, transitions, then the default state, since each later step looks up names stored by
 * an earlier one. The Animator indexes its values and the states with these numbers directly, so
 * the checks made here keep them in range. A fault ends the read through ctx.Fail, with PathStep
 * marking the key concerned.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// The authored forms; Read resolves names to indexes and checks them.
struct ParameterDef {
    std::string name;
    Type type = Type::Int;
    // Kept as raw JSON because the kind of value allowed depends on 'type', which is known once
    // the whole entry is parsed. Null, as when the key is left out, means 0 or false.
    Json defaultValue;
    static void Fields(FieldList<ParameterDef>& f) {
        f("name", &ParameterDef::name)("type", &ParameterDef::type)("defaultValue", &ParameterDef::defaultValue);
    }
};
struct ConditionDef {
    std::string parameter;
    Mode mode = Mode::Equals;
    // Optional so that a missing value can be told from an authored 0: ReadCondition requires it
    // for Int and rejects it for Bool.
    std::optional<int> value;
    static void Fields(FieldList<ConditionDef>& f) {
        f("parameter", &ConditionDef::parameter)("mode", &ConditionDef::mode)("value", &ConditionDef::value);
    }
};
struct TransitionDef {
    std::string to;
    std::vector<ConditionDef> conditions;
    // Absent means time plays no part; 0 is a real exit time that holds from the moment of entry.
    std::optional<float> exitTime;
    float duration = 0;
    static void Fields(FieldList<TransitionDef>& f) {
        f("to", &TransitionDef::to)("conditions", &TransitionDef::conditions)("exitTime", &TransitionDef::exitTime)(
            "duration", &TransitionDef::duration);
    }
};
struct StateDef {
    std::string name;
    // May be empty: the state then has no clip, and the Animator counts it as 1 s long.
    std::string clip;
    std::vector<TransitionDef> transitions;
    static void Fields(FieldList<StateDef>& f) {
        f("name", &StateDef::name)("clip", &StateDef::clip)("transitions", &StateDef::transitions);
    }
};
struct ControllerDef {
    std::optional<std::string> name;
    std::vector<ParameterDef> parameters;
    std::optional<std::string> defaultState;
    std::vector<StateDef> states;
    std::vector<TransitionDef> anyState;
    static void Fields(FieldList<ControllerDef>& f) {
        f("name", &ControllerDef::name)("parameters", &ControllerDef::parameters)("defaultState", &ControllerDef::defaultState)(
            "states", &ControllerDef::states)("anyState", &ControllerDef::anyState);
    }
};

// Sorts modes into those for Int parameters and the rest, which ReadCondition takes as Bool modes.
// A new Int mode has to be listed here as well as in Holds.
bool IsIntMode(Mode m) { return m == Mode::Equals || m == Mode::NotEqual || m == Mode::Greater || m == Mode::Less; }

AnimatorController::Parameter ReadParameter(const ParameterDef& def, ReadContext& ctx) {
    if (def.name.empty()) ctx.Fail("'name' is required");
    AnimatorController::Parameter p{def.name, def.type, 0};
    PathStep step(ctx, "defaultValue");
    if (def.defaultValue.is_null()) return p;
    if (def.type == Type::Bool) {
        if (!def.defaultValue.is_boolean()) ctx.Fail("expected true or false for a Bool parameter");
        // Bools are stored as 1 and 0, the form the Animator keeps in values_ and Holds tests.
        p.defaultValue = def.defaultValue.get<bool>() ? 1 : 0;
    } else {
        if (!def.defaultValue.is_number_integer()) ctx.Fail("expected an integer for an Int parameter");
        p.defaultValue = ReadInteger<int>(def.defaultValue, ctx);
    }
    return p;
}

// Resolves the parameter against those already stored in c, so it must run after all parameters
// are read.
AnimatorController::Condition ReadCondition(const ConditionDef& def, const AnimatorController& c, ReadContext& ctx) {
    int index = c.FindParameter(def.parameter);
    if (index < 0) {
        PathStep step(ctx, "parameter");
        ctx.Fail("no parameter named '" + def.parameter + "'");
    }
    bool isInt = c.parameters()[index].type == Type::Int;
    // Both sides are bools, so this catches either mismatch: an Int parameter with IsTrue, or a
    // Bool parameter with Greater.
    if (isInt != IsIntMode(def.mode)) {
        PathStep step(ctx, "mode");
        ctx.Fail(std::string("mode ") + std::string(EnumToString(def.mode)) + " does not suit the " +
                 (isInt ? "Int" : "Bool") + " parameter '" + def.parameter + "' (Int: Equals, NotEqual, Greater, Less; Bool: IsTrue, IsFalse)");
    }
    if (isInt != def.value.has_value()) {
        PathStep step(ctx, "value");
        ctx.Fail(isInt ? "an Int condition needs a 'value'" : "a Bool condition takes no 'value'");
    }
    // The fallback 0 is reached only for Bool conditions, whose modes ignore the value.
    return {index, def.mode, def.value.value_or(0)};
}

// Needs all states and parameters in c, as the target and the conditions are stored as indexes.
// anyState only tightens the rule on what may stand without conditions.
AnimatorController::Transition ReadTransition(const TransitionDef& def, const AnimatorController& c, bool anyState,
                                              ReadContext& ctx) {
    AnimatorController::Transition t;
    t.target = c.FindState(def.to);
    if (t.target < 0) {
        PathStep step(ctx, "to");
        ctx.Fail("no state named '" + def.to + "'");
    }
    {
        PathStep step(ctx, "conditions");
        for (size_t i = 0; i < def.conditions.size(); ++i) {
            PathStep item(ctx, std::to_string(i));
            t.conditions.push_back(ReadCondition(def.conditions[i], c, ctx));
        }
    }
    // There is no upper limit, because normalised time is not wrapped: 2.5 means halfway through a
    // looping clip's third pass. The isfinite test catches NaN, which is not below 0.
    if (def.exitTime && (!std::isfinite(*def.exitTime) || *def.exitTime < 0)) {
        PathStep step(ctx, "exitTime");
        ctx.Fail("expected a normalised time of 0 or more");
    }
    // An endless duration would leave a crossfade that never completes, so it is refused together
    // with negative ones.
    if (!std::isfinite(def.duration) || def.duration < 0) {
        PathStep step(ctx, "duration");
        ctx.Fail("expected seconds, 0 or more");
    }
    // Without conditions a transition would fire on every check.
    if (def.conditions.empty() && (anyState || !def.exitTime))
        ctx.Fail(anyState ? "an any-state transition needs conditions" : "a transition needs conditions or an exit time");
    t.exitTime = def.exitTime;
    t.duration = def.duration;
    return t;
}

// Calls read for each entry with the key and the entry's index on the error path, so a failure
// inside it points at the right element.
template <class T, class F>
void ReadEach(const std::vector<T>& defs, const char* key, ReadContext& ctx, F&& read) {
    PathStep step(ctx, key);
    for (size_t i = 0; i < defs.size(); ++i) {
        PathStep item(ctx, std::to_string(i));
        read(defs[i]);
    }
}
}  // namespace

// The parameter's current value v is the left operand: Greater with value 3 holds for 4 but not
// for 3.
bool AnimatorController::Condition::Holds(int v) const {
    switch (mode) {
        case Mode::Equals: return v == value;
        case Mode::NotEqual: return v != value;
        case Mode::Greater: return v > value;
        case Mode::Less: return v < value;
        case Mode::IsTrue: return v != 0;
        case Mode::IsFalse: return v == 0;
    }
    // Reached only if mode holds something other than the enumerators above; such a condition does
    // not hold.
    return false;
}

std::shared_ptr<AnimatorController> AnimatorController::Read(const Json& json, ReadContext& ctx) {
    ControllerDef def;
    ReadValue(json, def, ctx);
    auto c = std::make_shared<AnimatorController>();
    c->name_ = def.name ? *def.name : std::filesystem::path(ctx.file()).stem().string();

    ReadEach(def.parameters, "parameters", ctx, [&](const ParameterDef& p) {
        // Checked before the parameter is stored, or it would find itself. Unique names let
        // FindParameter stop at the first match.
        if (c->FindParameter(p.name) >= 0) ctx.Fail("parameter '" + p.name + "' is declared twice");
        c->parameters_.push_back(ReadParameter(p, ctx));
    });
    if (def.states.empty()) {
        PathStep step(ctx, "states");
        ctx.Fail("a controller needs at least one state");
    }
    // States first, so transitions may name any state.
    ReadEach(def.states, "states", ctx, [&](const StateDef& s) {
        if (s.name.empty()) ctx.Fail("'name' is required");
        if (c->FindState(s.name) >= 0) ctx.Fail("state '" + s.name + "' is declared twice");
        State state{s.name, nullptr, {}};
        if (!s.clip.empty()) {
            PathStep step(ctx, "clip");
            // Tested ahead of the load so that a missing file is reported at this state's 'clip'
            // key.
            if (!Assets::Exists(s.clip)) ctx.Fail("no content file '" + s.clip + "'");
            state.clip = Assets::Load<AnimationClip>(s.clip);
        }
        c->states_.push_back(std::move(state));
    });
    // The loop above stored exactly one state per definition, in order, so index i means the same
    // state in def.states and c->states_.
    for (size_t i = 0; i < def.states.size(); ++i) {
        PathStep step(ctx, "states");
        PathStep item(ctx, std::to_string(i));
        ReadEach(def.states[i].transitions, "transitions", ctx,
                 [&](const TransitionDef& t) { c->states_[i].transitions.push_back(ReadTransition(t, *c, false, ctx)); });
    }
    ReadEach(def.anyState, "anyState", ctx,
             [&](const TransitionDef& t) { c->anyState_.push_back(ReadTransition(t, *c, true, ctx)); });
    // Looked up once the states exist. When the key is absent, defaultState_ keeps the value it
    // was constructed with.
    if (def.defaultState) {
        c->defaultState_ = c->FindState(*def.defaultState);
        if (c->defaultState_ < 0) {
            PathStep step(ctx, "defaultState");
            ctx.Fail("no state named '" + *def.defaultState + "'");
        }
    }
    // Lists each clip once, in order of first use: states using clips A, B, A give A, B. Clips are
    // compared by pointer, not by content.
    for (const State& s : c->states_)
        if (s.clip && std::find(c->clips_.begin(), c->clips_.end(), s.clip) == c->clips_.end()) c->clips_.push_back(s.clip);
    return c;
}

// Matches the exact name and returns -1 when there is none, so callers must test the result before
// indexing. Read also uses it to detect duplicates while states_ is still filling.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index returned also addresses the Animator's values_, which is built in this same order.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
