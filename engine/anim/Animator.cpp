/*
 * Runs a controller's state machine and writes the resulting pose to the bones below the object.
 * Advance takes at most one transition, moves time while collecting events, samples the current
 * and outgoing clips, blends them, applies the pose and sends the events last. Parameter setters
 * store a value and raise parametersChanged_; the state getters settle that flag before answering.
 * values_ and the state indexes are valid for one state machine only, so Restart rebuilds them
 * when the machine changes. bindings_ caches the bones found for each clip until the controller
 * changes or Rebind is called.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// The functions below return references, so "nothing" needs an object that outlives the call.
const std::string kNoState;
const std::shared_ptr<const AnimationClip> kNoClip;
}  // namespace

// --- Controller ---------------------------------------------------------------------------

const AnimatorController* Animator::machine() const { return runtime_ ? &runtime_->stateMachine() : nullptr; }

void Animator::SetRuntimeController(std::shared_ptr<const RuntimeAnimatorController> next) {
    // Compared before runtime_ is replaced, while both controllers are at hand. With the same
    // machine, the stored state index and parameter values still fit and can be kept.
    bool sameMachine = runtime_ && next && &runtime_->stateMachine() == &next->stateMachine();
    runtime_ = std::move(next);
    bindings_.clear();
    if (!sameMachine) Restart();
}

void Animator::Restart() {
    const AnimatorController* m = machine();
    // Without a controller this leaves values_ empty and the current state at -1, which the other
    // methods test before they index the machine.
    values_.clear();
    current_ = {};
    outgoing_ = {};
    parametersChanged_ = false;
    if (!m) return;
    // Pushed in declaration order, so a parameter's index in the machine is also its index in
    // values_.
    for (const auto& p : m->parameters()) values_.push_back(p.defaultValue);
    current_.state = m->defaultState();
}

void Animator::Rebind() { bindings_.clear(); }

void Animator::OnEnable() {
    // A controller set before the first enable, or kept through a disable, is not replaced by the
    // authored one.
    if (!runtime_ && !controller.empty()) runtime_ = controller.shared();
    Restart();
    Rebind();
    AnimSystem::Of(object().world()).Add(*this);
}

void Animator::Validate(ReadContext& ctx) const {
    if (controller.empty()) return;
    PathStep step(ctx, "controller");
    Assets::Load<AnimatorController>(controller.path());
}

void Animator::Fields(FieldList<Animator>& f) { f("controller", &Animator::controller); }

// --- Parameters ---------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, AnimatorController::ParameterType type) const {
    const AnimatorController* m = machine();
    if (!m) {
        LogWarning("Anim", "animator on ", object().Path(), " has no controller; parameter '", name, "' ignored");
        return -1;
    }
    int i = m->FindParameter(name);
    if (i < 0) {
        LogWarning("Anim", "controller '", runtime_->name(), "' has no parameter '", name, "' (animator on ", object().Path(), ")");
        return -1;
    }
    if (m->parameters()[i].type != type) {
        LogWarning("Anim", "parameter '", name, "' of controller '", runtime_->name(), "' is not ", EnumToString(type));
        return -1;
    }
    return i;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = ParameterIndex(name, AnimatorController::ParameterType::Int);
    if (i < 0) return;
    values_[i] = value;
    // Raised even when the value is the same, so the next state read runs a full transition check.
    // That check may also take a transition that was waiting only for its exit time.
    parametersChanged_ = true;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorController::ParameterType::Int);
    return i < 0 ? 0 : values_[i];
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, AnimatorController::ParameterType::Bool);
    if (i < 0) return;
    values_[i] = value ? 1 : 0;
    parametersChanged_ = true;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorController::ParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}

// --- State --------------------------------------------------------------------------------

const std::shared_ptr<const AnimationClip>& Animator::ClipOf(const Playback& p) const {
    if (!runtime_ || p.state < 0) return kNoClip;
    // Asking runtime_ rather than using the state's clip directly is what lets an override
    // substitute another clip.
    return runtime_->Resolve(machine()->states()[p.state].clip);
}

double Animator::LengthOf(const Playback& p) const {
    const auto& clip = ClipOf(p);
    // A state without a clip counts as 1 s long, so its normalised time equals its seconds and the
    // divisions by this length stay defined.
    return clip ? clip->length() : 1.0;
}

const std::string& Animator::GetCurrentStateName() {
    if (parametersChanged_) TakeTransition();
    return current_.state < 0 ? kNoState : machine()->states()[current_.state].name;
}

float Animator::GetCurrentNormalizedTime() {
    if (parametersChanged_) TakeTransition();
    return current_.state < 0 ? 0.f : static_cast<float>(current_.seconds / LengthOf(current_));
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    int index = machine() ? machine()->FindState(state) : -1;
    if (index < 0) {
        LogWarning("Anim", "animator on ", object().Path(), " cannot play '", state, "': ",
                   machine() ? "no such state" : "no controller");
        return false;
    }
    outgoing_ = {};
    current_ = {index, 0, true};
    // Set in a second step because LengthOf reads the new state from current_. A normalizedTime of
    // 0.5 in a 0.8 s clip starts at 0.4 s.
    current_.seconds = normalizedTime * LengthOf(current_);
    return true;
}

// Returns the first transition that holds, any-state ones before the state's own, each group in
// authored order. It needs a valid current state. An exit time of 0.9 on a 0.5 s clip holds from
// 0.45 s on.
const AnimatorController::Transition* Animator::PickTransition() const {
    const AnimatorController& m = *machine();
    double normalized = current_.seconds / LengthOf(current_);
    auto holds = [&](const AnimatorController::Transition& t) {
        if (t.exitTime && normalized < *t.exitTime) return false;
        for (const auto& c : t.conditions)
            if (!c.Holds(values_[c.parameter])) return false;
        return true;
    };
    // Skipping the current state as a target keeps an any-state transition from re-entering it on
    // every check while its conditions stay true.
    for (const auto& t : m.anyStateTransitions())
        if (t.target != current_.state && holds(t)) return &t;
    for (const auto& t : m.states()[current_.state].transitions)
        if (holds(t)) return &t;
    return nullptr;
}

void Animator::TakeTransition() {
    parametersChanged_ = false;
    if (current_.state < 0) return;
    const AnimatorController::Transition* t = PickTransition();
    if (!t) return;
    // A crossfade starts only with a duration above 0, so Advance can divide by fadeDuration_
    // whenever outgoing_ holds a state. The copy keeps its time and its entered flag, so the clip
    // being left runs on from where it was.
    if (t->duration > 0) {
        outgoing_ = current_;
        fadeSeconds_ = 0;
        fadeDuration_ = t->duration;
    } else {
        outgoing_ = {};
    }
    current_ = {t->target, 0, true};
}

// --- Update -------------------------------------------------------------------------------

void Animator::Advance(float dt) {
    if (current_.state < 0) return;
    TakeTransition();
    // Event handlers may swap the controller or its overrides: the clips that fire stay alive.
    std::shared_ptr<const AnimationClip> clips[2] = {ClipOf(current_), ClipOf(outgoing_)};
    fired_.clear();
    Step(current_, dt);
    if (outgoing_.state >= 0) {
        Step(outgoing_, dt);
        fadeSeconds_ += dt;
    }
    pose_.clear();
    SamplePose(current_, pose_);
    if (outgoing_.state >= 0) {
        outgoingPose_.clear();
        SamplePose(outgoing_, outgoingPose_);
        // Updates of 0.05 s over a 0.2 s fade give the incoming pose weights of 0.25, 0.5, 0.75
        // and 1. The outgoing state is dropped only after it was blended at the final weight.
        FadeFrom(outgoingPose_, std::min(1.f, fadeSeconds_ / fadeDuration_));
        if (fadeSeconds_ >= fadeDuration_) outgoing_ = {};
    }
    // Applied before any event is sent, so handlers see this update's pose. pose_ holds plain
    // Transform pointers, which a handler could leave dangling by destroying a bone.
    ApplyPose();
    DispatchEvents();
}

// Moves one playback on and records the events it passes. Their offsets count from the start of
// the update, because the two playbacks have different state times: going from 0.9 to 1.0 s, an
// event at 0.95 gets offset 0.05. Time advances even without a clip.
void Animator::Step(Playback& p, float dt) {
    double from = p.seconds;
    p.seconds += dt;
    if (const auto& clip = ClipOf(p))
        clip->VisitEvents(from, p.seconds, p.entered, [&](const AnimationEvent& e, double at) {
            fired_.push_back({at - from, clip.get(), &e});
        });
    p.entered = false;
}

// Looks up a clip's bones on first use and keeps the result, so missing bones are logged once per
// binding and not every update. The returned reference holds only until bindings_ next grows or is
// cleared.
const Animator::ClipBinding& Animator::BindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    for (const ClipBinding& b : bindings_)
        if (b.clip == clip) return b;
    ClipBinding binding{clip, {}};
    std::string missing;
    for (const BoneCurves& curves : clip->bones()) {
        Object* bone = object().FindChild(curves.path);
        if (!bone) missing += (missing.empty() ? "'" : ", '") + curves.path + "'";
        // A missing bone is stored as a null handle, because SamplePose pairs binding.bones[i]
        // with the clip's bones()[i].
        binding.bones.push_back(bone);
    }
    if (!missing.empty())
        LogWarning("Anim", "clip '", clip->name(), "' animates ", missing, ", not found below ", object().Path());
    bindings_.push_back(std::move(binding));
    return bindings_.back();
}

void Animator::SamplePose(const Playback& p, std::vector<BonePose>& out) {
    const auto& clip = ClipOf(p);
    if (!clip) return;
    const ClipBinding& binding = BindingFor(clip);
    float t = static_cast<float>(clip->LocalTime(p.seconds));
    const auto& bones = clip->bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        Object* bone = binding.bones[i].Get();
        // Null when the path was not found or the bone has been destroyed since it was bound.
        if (!bone) continue;
        const BoneCurves& c = bones[i];
        // The zeros are placeholders; only values whose bit is set in channels mean anything.
        BonePose pose{&bone->transform(), 0, 0, 0, 0};
        auto sample = [&](const std::optional<AnimationCurve>& curve, Channel channel, float& value) {
            if (!curve) return;
            pose.channels |= channel;
            value = curve->Evaluate(t);
        };
        sample(c.angle, kAngle, pose.angle);
        sample(c.x, kX, pose.x);
        sample(c.y, kY, pose.y);
        out.push_back(pose);
    }
}

// Blends the outgoing pose into pose_; weight is the incoming share. An outgoing angle of 10 and
// an incoming one of 30 at weight 0.25 give 15.
void Animator::FadeFrom(const std::vector<BonePose>& outgoing, float weight) {
    // Taken before the loop appends, so the search covers the incoming clip's bones only.
    size_t incomingCount = pose_.size();
    for (size_t i = 0; i < outgoing.size(); ++i) {
        const BonePose& from = outgoing[i];
        // Clips of one rig usually list the same bones in the same order: try the same slot first.
        auto same = [&](const BonePose& p) { return p.bone == from.bone; };
        // Fetched anew for each bone, since the push_back below may move the storage.
        auto begin = pose_.begin(), end = pose_.begin() + static_cast<std::ptrdiff_t>(incomingCount);
        auto hint = begin + static_cast<std::ptrdiff_t>(std::min(i, incomingCount));
        auto it = hint != end && same(*hint) ? hint : std::find_if(begin, end, same);
        if (it == end) {
            pose_.push_back(from);
            continue;
        }
        BonePose& to = *it;
        auto blend = [&](Channel c, float a, float& b) {
            if (!(from.channels & c)) return;
            b = (to.channels & c) ? a + (b - a) * weight : a;
            to.channels |= c;
        };
        blend(kAngle, from.angle, to.angle);
        blend(kX, from.x, to.x);
        blend(kY, from.y, to.y);
    }
}

void Animator::ApplyPose() const {
    for (const BonePose& p : pose_) {
        if (p.channels & kAngle) p.bone->SetLocalRotation(QuatFromZDegrees(p.angle));
        if (p.channels & (kX | kY)) {
            // Read back first so that z, and an x or y without a curve, keep their present value.
            Vec3 position = p.bone->localPosition();
            if (p.channels & kX) position.x = p.x;
            if (p.channels & kY) position.y = p.y;
            p.bone->SetLocalPosition(position);
        }
    }
}

void Animator::DispatchEvents() {
    if (fired_.empty()) return;
    // Merges the events of both clips by offset. At equal offsets the current clip's come first,
    // as Advance steps it first.
    std::stable_sort(fired_.begin(), fired_.end(), [](const FiredEvent& a, const FiredEvent& b) { return a.offset < b.offset; });
    // A handler may destroy this animator: stop once it is gone.
    auto events = std::move(fired_);
    Handle<Animator> self(this);
    Object& owner = object();
    for (const FiredEvent& f : events) {
        if (!owner.SendMessage(f.event->method, f.event->arg.Resolve(owner)))
            LogWarning("Anim", "event '", f.event->method, "' of clip '", f.clip->name(), "' found no receiver on ", owner.Path());
        if (!self) return;
    }
    // Hands the buffer back with its capacity for the next update. The early return above skips
    // this, because fired_ is gone with the animator.
    events.clear();
    fired_ = std::move(events);
}

}  // namespace engine
