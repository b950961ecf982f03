#pragma once
// A named group of UI tween steps on a holder object. Several groups ("In", "Out", "Win In",
// ...) may sit on one holder; callers play one by holder and name and get one completion when
// the whole group is done. The group is set up once (back-references, captured values, size
// distances, step names) when its object is built, whatever its active state, and its steps
// marked assumeStartValueAtStart put their targets at the start value before the first frame.
//
// Two durations exist: a play's completion comes after the largest staggered delay plus
// duration (ProcessTweenGroup); the screen manager hides screens after the largest unstaggered
// one (UiManager::GetTweenGroupDuration).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ease.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenDef.h"
#include "game/ui/TweenData.h"
#include "game/ui/TweenGroupTypes.h"

namespace engine {
class Object;
}

class TweenGroup : public engine::Component, public TweenGroupTypes {
public:
    std::string groupName;
    TweenType globalType = TweenType::NotSet;
    engine::ObjectRef globalObject;
    engine::Ease globalEase = engine::Ease::Unset;
    float globalDuration = 0, globalDelay = 0;  // seconds
    float staggeredDelay = 0;                    // seconds between consecutive steps; 0: not staggered
    StaggeredDelayDirection staggeredDelayDirection = StaggeredDelayDirection::Down;
    float globalStartFloat = 0, globalEndFloat = 0;
    engine::Vec2 globalStartVector2{0, 0}, globalEndVector2{0, 0};
    /// The name of the group on the same holder whose same-named step tweens this one cuts off
    /// ("" for none).
    std::string linkedTweenGroup;
    std::vector<TweenData> tweenDatas;

    static void Fields(engine::FieldList<TweenGroup>& f);
    void Awake() override { Init(); }
    void Start() override { SetAssumedStarts(); }

    bool UsesStaggeredDelay() const { return staggeredDelay != 0; }

    /// Plays `group`'s steps and calls `onComplete` once after the largest staggered delay plus
    /// duration (0 s for an empty or missing group: the call comes on the next tween tick).
    static void ProcessTweenGroup(TweenGroup* group, engine::TweenCallback onComplete, bool onCompleteIgnoreTimeScale);
    /// The first group on `holder` named `name`, or nullptr (no log).
    static TweenGroup* GetTweenDatas(engine::Object* holder, std::string_view name);
    /// GetTweenDatas, then ProcessTweenGroup on unscaled time; false when there is no such
    /// group (the completion still comes, on the next tween tick).
    static bool Play(engine::Object* holder, std::string_view name, engine::TweenCallback onComplete);
    /// Starts step `i` of a group of `groupSize` steps.
    static void HandleTween(TweenData& tweenData, int i, int groupSize);

    /// Set-up, once: back-references, captured values, size distances and step names.
    void Init();
    /// Once: the steps marked assumeStartValueAtStart jump to their start values.
    void SetAssumedStarts();
    void SetAllCurrentValues();
    void SetAllNonFloatFloats();
    void SetAllSetStarts();
    /// Developer tool: back-references, global types copied into the steps, names derived again.
    void SetNames();

private:
    void SetBackReferences();
    void ValidateTargets() const;
    bool inited_ = false;
    bool assumedStarts_ = false;
};
