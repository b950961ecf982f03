#pragma once
// An animator controller: int and bool parameters, the states of layer 0 (each named exactly
// and playing one clip), transitions on parameter conditions with an optional exit time and a
// crossfade duration, any-state transitions and a default state. Loaded from a content file:
//   {"name": "Humanid Controller",               optional, default: the file name without extension
//    "parameters": [{"name": "CurrentAnimBase", "type": "Int", "defaultValue": 0},
//                   {"name": "AnimIsCancelable", "type": "Bool"}],
//    "defaultState": "None",                        optional, default: the first state
//    "states": [{"name": "None", "clip": "anim/clips/Humanid Idle.json",   clip optional
//                "transitions": [{"to": "Offense Down", "duration": 0.05, "exitTime": 0.9,
//                                 "conditions": [{"parameter": "CurrentAnimBase", "mode": "Equals", "value": 1}]}]}],
//    "anyState": [{"to": "None", "conditions": [{"parameter": "Deactivated", "mode": "IsTrue"}]}]}
// Condition modes: Equals, NotEqual, Greater, Less (int, with "value"); IsTrue, IsFalse (bool).
// "exitTime" is a normalised time of the state (1 = one clip length); "duration" is seconds.
// Clip paths are content paths; every clip is loaded and checked with the controller.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/Assets.h"

namespace engine {

class AnimatorController : public RuntimeAnimatorController {
public:
    enum class ParameterType { Int, Bool };
    enum class ConditionMode { Equals, NotEqual, Greater, Less, IsTrue, IsFalse };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Int;
        int defaultValue = 0;  // a bool is 0 or 1
    };
    struct Condition {
        int parameter = 0;  // index into parameters()
        ConditionMode mode = ConditionMode::Equals;
        int value = 0;
        /// Whether the condition holds for the parameter's current value.
        bool Holds(int parameterValue) const;
    };
    struct Transition {
        int target = 0;  // index into states()
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  // normalised; the transition waits until the state reaches it
        float duration = 0;             // crossfade seconds
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: the state poses nothing
        std::vector<Transition> transitions;
    };

    /// Reads and validates a controller and loads its clips; throws ContentError naming the
    /// file and key at fault (a clip's own faults name the clip's file).
    static std::shared_ptr<AnimatorController> Read(const Json& json, ReadContext& ctx);

    const AnimatorController& stateMachine() const override { return *this; }
    const std::shared_ptr<const AnimationClip>& Resolve(const std::shared_ptr<const AnimationClip>& base) const override {
        return base;
    }

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    /// Checked before the current state's own transitions; never lead to the current state.
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    /// Index of the state named exactly `name`, or -1.
    int FindState(std::string_view name) const;
    /// Index of the parameter named exactly `name`, or -1.
    int FindParameter(std::string_view name) const;
    /// Every distinct clip of the states, in state order (what overrides are keyed by).
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

private:
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    int defaultState_ = 0;
};

template <>
struct EnumNames<AnimatorController::ParameterType> {
    static constexpr EnumName<AnimatorController::ParameterType> names[] = {
        {AnimatorController::ParameterType::Int, "Int"}, {AnimatorController::ParameterType::Bool, "Bool"}};
};

template <>
struct EnumNames<AnimatorController::ConditionMode> {
    using M = AnimatorController::ConditionMode;
    static constexpr EnumName<M> names[] = {{M::Equals, "Equals"}, {M::NotEqual, "NotEqual"}, {M::Greater, "Greater"},
                                            {M::Less, "Less"},     {M::IsTrue, "IsTrue"},     {M::IsFalse, "IsFalse"}};
};

template <>
struct AssetLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> Load(const Json& json, ReadContext& ctx) {
        return AnimatorController::Read(json, ctx);
    }
};

}  // namespace engine
