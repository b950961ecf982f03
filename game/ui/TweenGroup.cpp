/*
 * Sets up groups of tween steps and plays them by holder and name. Init runs once per group and
 * prepares the steps: links back to the group, captured values, size distances and names. A play
 * then starts every step with its own delay, while a single separate delayed call reports the
 * completion, so that call depends on computed times and not on tweens ending. Step names matter
 * beyond logs: a starting step uses its name to find and kill its counterpart in the linked group,
 * so names must exist before a group plays.
 */
#include "game/ui/TweenGroup.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Object;

namespace {
constexpr const char* kLog = "TweenGroup";

// The name is captured by copy because the call can outlive the step it came from. The audio
// system is looked up only when the call fires, so a world without one then just stays silent.
void PlaySoundAfter(float seconds, const std::string& soundGroup) {
    if (soundGroup.empty()) return;
    engine::Tweens().DelayedCall(
        seconds,
        [soundGroup] {
            if (auto* audio = engine::World::Current().GetSystem<engine::AudioSystem>()) audio->Play(soundGroup, 1);
        },
        {.clock = engine::TweenClock::Unscaled});
}

/// Whether `target` carries what a step of `type` animates.
bool HasAnimatedPart(const Object& target, TweenGroupTypes::TweenType type) {
    using T = TweenGroupTypes::TweenType;
    // Each type is tied to the component it animates; scale and NotSet ask for none. A value
    // outside the enumerators reaches the last return and passes.
    switch (type) {
    case T::AnchoredPosition:
    case T::AnchoredPositionY:
    case T::AnchoredPositionX: return target.GetComponent<engine::RectTransform>() != nullptr;
    case T::ImageAlpha: return target.GetComponent<engine::Image>() != nullptr;
    case T::TextAlpha: return target.GetComponent<engine::Text>() != nullptr;
    case T::HorizontalLayoutGroupSpacing: return target.GetComponent<engine::HorizontalLayoutGroup>() != nullptr;
    case T::CanvasGroupAlpha: return target.GetComponent<engine::CanvasGroup>() != nullptr;
    case T::RectTransformScale:
    case T::NotSet: return true;
    }
    return true;
}
}  // namespace

void TweenGroup::Fields(engine::FieldList<TweenGroup>& f) {
    using G = TweenGroup;
    f("groupName", &G::groupName)("globalType", &G::globalType)("globalObject", &G::globalObject)(
        "globalEase", &G::globalEase)("globalDuration", &G::globalDuration)("globalDelay", &G::globalDelay)(
        "staggeredDelay", &G::staggeredDelay)("staggeredDelayDirection", &G::staggeredDelayDirection)(
        "globalStartFloat", &G::globalStartFloat)("globalEndFloat", &G::globalEndFloat)(
        "globalStartVector2", &G::globalStartVector2)("globalEndVector2", &G::globalEndVector2)(
        "linkedTweenGroup", &G::linkedTweenGroup)("tweenDatas", &G::tweenDatas);
}

void TweenGroup::ProcessTweenGroup(TweenGroup* group, engine::TweenCallback onComplete, bool onCompleteIgnoreTimeScale) {
    float total = 0;
    if (group) {
        int n = static_cast<int>(group->tweenDatas.size());
        for (int i = 0; i < n; ++i) {
            TweenData& step = group->tweenDatas[i];
            total = std::max(total, step.GetDelay(i, n) + step.Duration());
            HandleTween(step, i, n);
        }
    }
    if (!onComplete) return;
    // The flag picks the clock of the completion only; HandleTween is not told of it, and step
    // sounds run on unscaled time either way.
    auto clock = onCompleteIgnoreTimeScale ? engine::TweenClock::Unscaled : engine::TweenClock::Scaled;
    engine::Tweens().DelayedCall(total, std::move(onComplete), {.clock = clock});
}

TweenGroup* TweenGroup::GetTweenDatas(Object* holder, std::string_view name) {
    if (!holder) return nullptr;
    // When two groups on the holder share a name, the first one returned by GetComponents wins.
    for (TweenGroup* g : holder->GetComponents<TweenGroup>())
        if (g->groupName == name) {
            g->Init();  // a group built outside a tree (tests, tools) is set up on first use
            return g;
        }
    return nullptr;
}

bool TweenGroup::Play(Object* holder, std::string_view name, engine::TweenCallback onComplete) {
    TweenGroup* group = GetTweenDatas(holder, name);
    ProcessTweenGroup(group, std::move(onComplete), true);
    return group != nullptr;
}

void TweenGroup::HandleTween(TweenData& step, int i, int groupSize) {
    // The target jumps to its start value now, not when the delay is over, so it waits there. A
    // global start vector counts as a start even with usesStart off.
    if (step.usesStart || step.usesGlobalStartVector2) step.SetStart();
    TweenGroup* group = step.Group();
    // An empty link must be skipped here, since GetTweenDatas would match a group whose own name
    // is empty.
    if (group && !group->linkedTweenGroup.empty())
        if (TweenGroup* linked = GetTweenDatas(&group->object(), group->linkedTweenGroup)) {
            // GetTweenDatas has already run Init on the linked group, so its step names are there
            // to compare.
            auto same = std::find_if(linked->tweenDatas.begin(), linked->tweenDatas.end(),
                                     [&](const TweenData& d) { return d.name == step.name; });
            if (same != linked->tweenDatas.end()) same->tween.Kill(false);
        }
    float delay = step.GetDelay(i, groupSize);
    // Tween and start sound share one delay: with delay 0.2 and duration 0.5 the sounds come at
    // 0.2 and 0.7.
    step.StartTween(delay);
    PlaySoundAfter(delay, step.onStartSoundGroup);
    PlaySoundAfter(delay + step.Duration(), step.onEndSoundGroup);
}

void TweenGroup::SetBackReferences() {
    for (TweenData& step : tweenDatas) step.tweenGroup = this;
}

void TweenGroup::Init() {
    if (inited_) return;
    // Set before the passes, so a call that comes back in while they run returns at once.
    inited_ = true;
    // Must come first: the steps reach global values through this reference, and SetName does
    // nothing without it.
    SetBackReferences();
    for (TweenData& step : tweenDatas) {
        step.SetCurrentValues();
        step.SetNonFloatFloats();
        step.SetName();
    }
    ValidateTargets();
}

// A target without the part its step animates is an authoring fault: the step plays nothing
// (it still counts towards the group's time), and it is said once here.
void TweenGroup::ValidateTargets() const {
    for (const TweenData& step : tweenDatas) {
        const Object* target = step.Target();
        // A step without a type animates nothing, so it may lack a target without an error.
        if (step.Type() == TweenType::NotSet) continue;
        if (!target) engine::LogError(kLog, object().Path(), " > ", groupName, ": a step has no target");
        else if (!HasAnimatedPart(*target, step.Type()))
            engine::LogError(kLog, object().Path(), " > ", groupName, ": ", target->Path(), " has nothing for a ",
                             engine::EnumToString(step.Type()), " step");
    }
}

void TweenGroup::SetAssumedStarts() {
    if (assumedStarts_) return;
    assumedStarts_ = true;
    // Init has to capture the "current" values before any step below moves its target; otherwise
    // the assumed start would be captured instead. It is a no-op if Awake already ran it.
    Init();
    SetAllSetStarts();
}

// Unlike Init, this and the next two passes have no once-only guard and run on every call.
void TweenGroup::SetAllCurrentValues() {
    for (TweenData& step : tweenDatas) step.SetCurrentValues();
}
void TweenGroup::SetAllNonFloatFloats() {
    for (TweenData& step : tweenDatas) step.SetNonFloatFloats();
}
void TweenGroup::SetAllSetStarts() {
    for (TweenData& step : tweenDatas)
        if (step.assumeStartValueAtStart) step.SetStart();
}

void TweenGroup::SetNames() {
    SetBackReferences();
    for (TweenData& step : tweenDatas) {
        // usesGlobalType stays set, so the step keeps following the group's type afterwards.
        if (step.usesGlobalType) step.type = globalType;
        step.SetName();
    }
}
