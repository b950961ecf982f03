/*
 * Turns authored JSON into a checked, immutable clip and maps time spent in a state to time within
 * the clip. Read parses into a ClipDef, checks the bones, settles the length, and only then checks
 * the events, whose times must fit that length. Object arguments stay paths until Resolve looks
 * them up below the object the event fires on, so one clip can serve many rigs. The checks rely on
 * ctx.Fail throwing: the code after each one assumes it passed.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void BoneCurves::Fields(FieldList<BoneCurves>& f) {
    f("path", &BoneCurves::path)("angle", &BoneCurves::angle)("x", &BoneCurves::x)("y", &BoneCurves::y);
}

void AnimationEvent::Fields(FieldList<AnimationEvent>& f) {
    f("time", &AnimationEvent::time)("method", &AnimationEvent::method)("arg", &AnimationEvent::arg);
}

BindingArg EventArg::Resolve(Object& owner) const {
    if (!objectPath) return value;
    Object* target = objectPath->empty() ? &owner : owner.FindChild(*objectPath);
    if (!target) LogWarning("Anim", "event argument '", *objectPath, "' names no object below ", owner.Path());
    BindingArg arg;
    arg.value = ObjectRef(target);
    return arg;
}

void EventArg::Read(const Json& j, ReadContext& ctx) {
    // Cleared first, since a path left from an earlier read would take precedence over the new
    // value in Resolve and Write.
    objectPath.reset();
    if (!j.is_object()) return value.Read(j, ctx);
    if (j.size() != 1 || !j.contains("object")) ctx.Fail(R"(expected {"object": "child/path"})");
    PathStep step(ctx, "object");
    if (!j["object"].is_string()) ctx.Fail("expected a child path from the animator's object");
    objectPath = j["object"].get<std::string>();
    value = {};
}

Json EventArg::Write() const { return objectPath ? Json{{"object", *objectPath}} : value.Write(); }

namespace {
// The authored form; Read turns it into a checked clip.
struct ClipDef {
    std::optional<std::string> name;
    std::optional<float> length;
    bool loop = false;
    std::vector<BoneCurves> bones;
    std::vector<AnimationEvent> events;
    static void Fields(FieldList<ClipDef>& f) {
        f("name", &ClipDef::name)("length", &ClipDef::length)("loop", &ClipDef::loop)("bones", &ClipDef::bones)(
            "events", &ClipDef::events);
    }
};

// The largest Duration() among the curves present: an angle curve of 0.5 s and an x curve of 0.8 s
// give 0.8.
float LastKeyTime(const BoneCurves& b) {
    float last = 0;
    for (const auto* curve : {&b.angle, &b.x, &b.y})
        if (*curve) last = std::max(last, (*curve)->Duration());
    return last;
}

void CheckBones(const std::vector<BoneCurves>& bones, ReadContext& ctx) {
    PathStep step(ctx, "bones");
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < bones.size(); ++i) {
        PathStep item(ctx, std::to_string(i));
        const BoneCurves& b = bones[i];
        if (b.path.empty()) ctx.Fail("'path' is required (a child path such as \"Bones/Root\")");
        if (!seen.insert(b.path).second) ctx.Fail("bone '" + b.path + "' is animated twice");
        if (!b.angle && !b.x && !b.y) ctx.Fail("bone '" + b.path + "' has no curve (give angle, x or y)");
        // LocalTime yields nothing below 0, so keys must start at 0 or later. Testing the front
        // key alone relies on keys() being in time order.
        for (const auto* curve : {&b.angle, &b.x, &b.y})
            if (*curve && !(*curve)->keys().empty() && (*curve)->keys().front().time < 0)
                ctx.Fail("bone '" + b.path + "' has a key before time 0");
    }
}

void CheckEvents(const std::vector<AnimationEvent>& events, float length, ReadContext& ctx) {
    PathStep step(ctx, "events");
    for (size_t i = 0; i < events.size(); ++i) {
        PathStep item(ctx, std::to_string(i));
        const AnimationEvent& e = events[i];
        // Both ends are allowed: in a 0.5 s clip an event at 0.5 passes and one at 0.6 fails. NaN
        // needs the isfinite test because it compares false with either bound.
        if (!std::isfinite(e.time) || e.time < 0 || e.time > length)
            ctx.Fail("time " + std::to_string(e.time) + " lies outside the clip (0 to " + std::to_string(length) + " s)");
        if (e.method.empty()) ctx.Fail("'method' is required");
        if (!TypeRegistry::AnyHasMethod(e.method))
            ctx.Fail("no component type has a bindable method '" + e.method + "'");
    }
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Read(const Json& json, ReadContext& ctx) {
    ClipDef def;
    ReadValue(json, def, ctx);
    CheckBones(def.bones, ctx);

    float length = 0;
    // An authored length is taken as it is, even when keys lie beyond it. Otherwise the latest key
    // or event decides: a last key at 0.4 and an event at 0.6 give 0.6.
    if (def.length) {
        length = *def.length;
    } else {
        for (auto& b : def.bones) length = std::max(length, LastKeyTime(b));
        for (auto& e : def.events) length = std::max(length, e.time);
    }
    // LocalTime and VisitEvents divide by the length, so 0 must not get through. A lone key at
    // time 0 without 'length' ends up here.
    if (!std::isfinite(length) || length <= 0) {
        PathStep step(ctx, "length");
        ctx.Fail("a clip must last longer than 0 s (give 'length' for a single-pose clip)");
    }
    CheckEvents(def.events, length, ctx);

    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = def.name ? *def.name : std::filesystem::path(ctx.file()).stem().string();
    clip->length_ = length;
    clip->loop_ = def.loop;
    clip->bones_ = std::move(def.bones);
    clip->events_ = std::move(def.events);
    // VisitEvents stops at the first event past its range, which is right only for a list sorted
    // by time.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

double AnimationClip::LocalTime(double stateSeconds) const {
    if (loop_) return std::fmod(std::max(stateSeconds, 0.0), static_cast<double>(length_));
    return std::clamp(stateSeconds, 0.0, static_cast<double>(length_));
}

}  // namespace engine
