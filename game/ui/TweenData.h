#pragma once
// One step of a UI tween group: one property of one UI object animated from a start value to
// an end value, each value either the step's own or its group's ("global"). The step's name is
// derived when its group is set up ("<target name> <type name>"), never authored, because
// linked groups pair steps by it.
#include <string>

#include "engine/base/Ease.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Binding.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/TweenGroupTypes.h"

class TweenGroup;
namespace engine {
class Object;
class RectTransform;
}  // namespace engine

struct TweenData : TweenGroupTypes {
    std::string name;
    bool usesGlobalType = false, usesGlobalObject = false, usesGlobalEase = false, usesGlobalDuration = false,
         usesGlobalDelay = false, usesStaggeredDelay = false, usesGlobalStartFloat = false, usesGlobalEndFloat = false,
         usesGlobalStartVector2 = false, usesGlobalEndVector2 = false;
    engine::ObjectRef target;
    TweenType type = TweenType::NotSet;
    float delay = 0, duration = 0;  // seconds
    engine::Ease ease = engine::Ease::Unset;
    bool assumeStartValueAtStart = false;
    bool usesStart = false;
    bool startUsesCurrent = false;
    float startFloat = 0;
    FloatType startFloatType = FloatType::Float;
    Sign startFloatTypeSign = Sign::Positive;
    engine::Vec2 startVector2{0, 0};
    bool endUsesCurrent = false;
    float endFloat = 0;
    FloatType endFloatType = FloatType::Float;
    Sign endFloatTypeSign = Sign::Positive;  // must be authored whenever endFloatType is a size
    engine::Vec2 endVector2{0, 0};
    std::string onStartSoundGroup, onEndSoundGroup;
    engine::Handle<TweenGroup> tweenGroup;  // set when the group is set up
    engine::TweenHandle tween;              // the last tween this step started

    static void Fields(engine::FieldList<TweenData>& f);
    /// Reads the authored fields; a size-kind end distance without its sign is a content error
    /// (an unsigned distance of 0 would leave the panel where it is).
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;

    // --- Resolved values (the group's when the matching flag is set) -------------------------
    /// The owning group; logs "Tween Group Was Null" when the step has none.
    TweenGroup* Group() const;
    engine::Object* Target() const;
    TweenType Type() const;
    engine::Ease Ease() const;
    float Duration() const;
    float Delay() const;
    float StartFloat() const;
    float EndFloat() const;
    engine::Vec2 StartVector2() const;
    engine::Vec2 EndVector2() const;
    /// The delay of the step at position `i` of `groupSize` steps, stagger included.
    float GetDelay(int i, int groupSize) const;

    // --- Set-up passes and state -------------------------------------------------------------
    /// Captures the start and end values that are marked "current" from the target.
    void SetCurrentValues();
    /// Turns width and height kinds into the distance that takes the target off the canvas.
    void SetNonFloatFloats();
    /// Puts the target at the step's own start value.
    void SetStart();
    void SetState(engine::Vec2 value);
    void SetState(float value);
    /// "<target name> <type name>"; does nothing without a group and a target.
    void SetName();
    /// Starts the step's tween (none for NotSet or a target without the needed component).
    void StartTween(float startDelay);

private:
    float ReadCurrentFloat() const;
    float SizeDistance(engine::RectTransform& rect, bool applyScale) const;
    bool IsAxisKind(FloatType kind) const;
};
