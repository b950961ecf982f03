#pragma once
// Plays an animator controller on the bones below its object: parameters drive transitions
// between the states of layer 0, the current clip (crossfaded from the previous one) poses the
// bones it names by path, and clip events call methods by name on the components of this
// object. AnimSystem advances every enabled animator once a frame on scaled time.
//
// Choices, each against the alternative it beat:
// - A state change is visible at once: reading the state first takes any transition the
//   parameters written since the last check allow (parameters written back to back are
//   judged together), instead of waiting for the next update.
// - During a crossfade the current state is the one being entered; the outgoing clip keeps
//   running, still fires its events, and its pose fades out linearly over the duration. A
//   channel only one of the two clips animates takes that clip's value. A new transition
//   during a crossfade fades from the state that was being entered.
// - An exit time holds once the state's normalised time (counted from entry, not wrapped)
//   has reached it; looping states do not wait for the next loop.
// - Each update takes at most one transition (before the time advances), so a chain of
//   instant transitions takes one frame per link and can never spin.
// - Enabling restarts the animator (default state, default parameters) and finds the bones
//   again by path; a controller over the same state machine (an override) keeps both.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;
class Transform;

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;  // authored; played from the first enable unless replaced

    // --- Controller -----------------------------------------------------------------------
    /// What the animator plays: the authored controller once enabled, or what was set since.
    const std::shared_ptr<const RuntimeAnimatorController>& runtimeController() const { return runtime_; }
    /// Plays `next` from now on. Over the same state machine (an override of the current
    /// controller) the state, its time and the parameters stay; otherwise the animator restarts
    /// in the default state with default parameters. Null stops the animation.
    void SetRuntimeController(std::shared_ptr<const RuntimeAnimatorController> next);

    // --- Parameters: an unknown name or a parameter of the other type logs and changes nothing.
    void SetInteger(std::string_view name, int value);
    /// The value, or 0 for an unknown name.
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    /// The value, or false for an unknown name.
    bool GetBool(std::string_view name) const;

    // --- State of layer 0 ---------------------------------------------------------------
    /// The current state's exact name; "" without a controller.
    const std::string& GetCurrentStateName();
    /// Seconds in the current state over its clip's length (a state without clip: over 1 s);
    /// not wrapped, so 1.5 is halfway through a looping clip's second loop.
    float GetCurrentNormalizedTime();
    /// Enters `state` at once at `normalizedTime`, restarting it when it is current, with no
    /// crossfade; its events from that time on fire from the next update. False (and a log
    /// line) for an unknown state or without a controller.
    bool Play(std::string_view state, float normalizedTime = 0);
    /// Finds the animated bones again by path, keeping the state (after the rig was rebuilt).
    void Rebind();

    /// One update of `dt` scaled seconds: a transition, time, pose, then events in time order.
    /// AnimSystem calls it once a frame; benchmarks and tools may call it directly.
    void Advance(float dt);

    void OnEnable() override;
    /// Loads the authored controller, so its faults are reported when the object is read.
    void Validate(ReadContext& ctx) const;
    static void Fields(FieldList<Animator>& f);

private:
    struct Playback {
        int state = -1;
        double seconds = 0;
        bool entered = true;  // not advanced since entry: an event exactly at `seconds` still fires
    };
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip;  // held, so a pointer is never reused while bound
        std::vector<Handle<Object>> bones;          // one per BoneCurves entry
    };
    enum Channel : unsigned char { kAngle = 1, kX = 2, kY = 4 };
    struct BonePose {
        Transform* bone;
        unsigned char channels;
        float angle, x, y;
    };
    struct FiredEvent {
        double offset;  // seconds into this update
        const AnimationClip* clip;
        const AnimationEvent* event;
    };

    const AnimatorController* machine() const;
    const std::shared_ptr<const AnimationClip>& ClipOf(const Playback& p) const;
    double LengthOf(const Playback& p) const;
    int ParameterIndex(std::string_view name, AnimatorController::ParameterType type) const;
    void Restart();
    void TakeTransition();
    const AnimatorController::Transition* PickTransition() const;
    void Step(Playback& p, float dt);
    const ClipBinding& BindingFor(const std::shared_ptr<const AnimationClip>& clip);
    void SamplePose(const Playback& p, std::vector<BonePose>& out);
    void FadeFrom(const std::vector<BonePose>& outgoing, float weight);
    void ApplyPose() const;
    void DispatchEvents();

    std::shared_ptr<const RuntimeAnimatorController> runtime_;
    std::vector<int> values_;  // parameter values by index; bools as 0 and 1
    bool parametersChanged_ = false;
    Playback current_;
    Playback outgoing_;  // state >= 0 while a crossfade runs
    float fadeSeconds_ = 0;
    float fadeDuration_ = 0;
    std::vector<ClipBinding> bindings_;
    // Reused every update, so advancing allocates nothing once warm.
    std::vector<BonePose> pose_;
    std::vector<BonePose> outgoingPose_;
    std::vector<FiredEvent> fired_;
};

}  // namespace engine
