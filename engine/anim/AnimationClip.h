#pragma once
// A clip: curves on bones' local z angle and local position, plus events, loaded from a
// content file. Clips are immutable once loaded and shared between animators.
//
// Content shape (paths are child paths from the animator's object, e.g. "Bones/Root/Torso"):
//   {"name": "Humanid Punch",            optional, default: the file name without extension
//    "length": 0.5,                      optional seconds, default: the last key or event time
//    "loop": false,
//    "bones": [{"path": "Bones/Root/Torso", "angle": [[0, 10], [0.5, 30, 0, 0]], "x": [...], "y": [...]}],
//    "events": [{"time": 0.1, "method": "StartStrike", "arg": 2}]}
// Keys are [time, value, inTangent, outTangent]; angles in degrees, positions in metres. An
// event argument is an int, float, string, bool or {"object": "child/path"} resolved from the
// animator's object when the event fires.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/Binding.h"

namespace engine {

class Object;

/// The animated channels of one bone. At least one curve is present.
struct BoneCurves {
    std::string path;
    std::optional<AnimationCurve> angle;  // local z rotation, degrees
    std::optional<AnimationCurve> x;      // local position x, metres
    std::optional<AnimationCurve> y;      // local position y, metres
    static void Fields(FieldList<BoneCurves>& f);
};

/// An event's argument. An object is authored as its child path from the animator's object
/// and looked up when the event fires (a clip is shared by every rig that plays it).
struct EventArg {
    BindingArg value;                       // int, float, string or bool; empty for none
    std::optional<std::string> objectPath;  // set for {"object": path}; "" is the animator's object
    /// The argument to send from `owner`: the object named by the path, null when missing.
    BindingArg Resolve(Object& owner) const;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;
};

/// A method called by name on the components of the animator's object.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
    EventArg arg;
    static void Fields(FieldList<AnimationEvent>& f);
};

class AnimationClip {
public:
    /// Reads and validates a clip; throws ContentError naming the file and key at fault.
    /// Event methods must already be registered by some component type.
    static std::shared_ptr<AnimationClip> Read(const Json& json, ReadContext& ctx);

    const std::string& name() const { return name_; }
    /// Seconds, always > 0.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<BoneCurves>& bones() const { return bones_; }
    /// Sorted by time (authored order among equal times).
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// The clip time shown after `stateSeconds` in a state: wrapped when looping, else held at the end.
    double LocalTime(double stateSeconds) const;
    /// Calls `visit(event, stateSeconds)` for every event occurrence after `from` up to and
    /// including `to` (state seconds, from <= to), in time order; a looping clip repeats its
    /// events every length. With `includeFrom`, an occurrence exactly at `from` counts too
    /// (the first advance after entering a state).
    template <class F>
    void VisitEvents(double from, double to, bool includeFrom, F&& visit) const;

private:
    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<BoneCurves> bones_;
    std::vector<AnimationEvent> events_;
};

template <>
struct AssetLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> Load(const Json& json, ReadContext& ctx) { return AnimationClip::Read(json, ctx); }
};

template <class F>
void AnimationClip::VisitEvents(double from, double to, bool includeFrom, F&& visit) const {
    if (events_.empty() || to < from) return;
    const double length = length_;
    // The first loop that can hold an occurrence at or after `from`; a step over several
    // loops visits loop by loop so the occurrences stay in time order.
    double loopStart = loop_ ? std::floor(from / length) * length : 0;
    for (; loopStart <= to; loopStart += length) {
        for (const AnimationEvent& e : events_) {
            double at = loopStart + e.time;
            if (at > to) break;
            if (at > from || (includeFrom && at == from)) visit(e, at);
        }
        if (!loop_) break;
    }
}

}  // namespace engine
