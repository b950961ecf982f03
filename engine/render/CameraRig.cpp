/*
 * Runs two independent animations from LateUpdate: a timed change of the camera's orthographic
 * size, and any number of overlapping shakes. Each shake is advanced on its own, their offsets and
 * turns are summed, and Apply writes the sum on top of the rest pose. Apply also compares the
 * transform with what it last wrote, which is how a pose set from outside is noticed.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// After its last kick a shake eases home for this many smoothness spans, then snaps to zero.
constexpr float kSettleSpans = 6;
}

void CameraShakeDef::Fields(FieldList<CameraShakeDef>& f) {
    f("name", &CameraShakeDef::name)("duration", &CameraShakeDef::duration)("strength", &CameraShakeDef::strength)(
        "vibrato", &CameraShakeDef::vibrato)("randomness", &CameraShakeDef::randomness)("initialAngle", &CameraShakeDef::initialAngle)(
        "rotation", &CameraShakeDef::rotation)("smoothness", &CameraShakeDef::smoothness)(
        "ignoreTimeScale", &CameraShakeDef::ignoreTimeScale);
}

void CameraRig::Fields(FieldList<CameraRig>& f) { f("shakePresets", &CameraRig::shakePresets); }

void CameraRig::UpdateScreenSize(float size, float seconds, Ease ease) {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        LogError("Render", object().Path(), " CameraRig: no Camera on this object");
        return;
    }
    // Zero seconds also cancels a size change in progress, which would otherwise overwrite the new
    // size on the next LateUpdate.
    resizing_ = seconds > 0;
    if (!resizing_) {
        camera->orthographicSize = size;
        return;
    }
    // Starting from the current size lets a change that replaces another carry on without a jump.
    sizeFrom_ = camera->orthographicSize;
    sizeTo_ = size;
    sizeSeconds_ = seconds;
    sizeElapsed_ = 0;
    sizeEase_ = ease;
}

bool CameraRig::Shake(std::string_view presetName) {
    for (const auto& preset : shakePresets)
        if (preset.name == presetName) {
            Shake(preset);
            return true;
        }
    LogError("Render", object().Path(), " CameraRig: no shake preset named '", presetName, "'");
    return false;
}

void CameraRig::Shake(const CameraShakeDef& def) {
    if (def.duration <= 0 || def.vibrato <= 0 || def.smoothness < 0) {
        LogError("Render", object().Path(), " CameraRig: shake needs duration > 0, vibrato > 0 and smoothness >= 0 (got ",
                 def.duration, ", ", def.vibrato, ", ", def.smoothness, ")");
        return;
    }
    // Only the first shake records the rest pose. During a later one the transform already holds a
    // displaced pose, and taking that as rest would leave the camera off its place.
    if (shakes_.empty()) {
        writtenPosition_ = restPosition_ = transform().localPosition();
        writtenRotation_ = restRotation_ = transform().localRotation();
    }
    Running r;
    r.def = def;
    shakes_.push_back(r);
}

void CameraRig::StopShaking() {
    if (shakes_.empty()) return;
    shakes_.clear();
    // A zero offset writes the rest pose itself, or keeps a pose that was set since the last
    // write.
    Apply(Vec2(0), 0);
}

// Moves one shake on by dt: picks a new target at each kick, then lets offset and turn trail after
// it.
void CameraRig::Advance(Running& r, float dt) {
    const CameraShakeDef& d = r.def;
    r.elapsed += dt;
    // Vibrato 10 over 0.5 seconds gives 5 kicks, one every 0.1 seconds. Index 5 falls at the end
    // of the duration, where fade reaches 0 and the target is the rest pose.
    int kicks = std::max(1, static_cast<int>(std::lround(d.vibrato * d.duration)));
    int kick = std::min(static_cast<int>(r.elapsed / d.duration * kicks), kicks);
    // A long frame can pass several kicks; each is stepped through so that the angle and the
    // alternating turn keep their sequence. The index starts at -1, so kick 0 comes with the first
    // call.
    while (r.kick < kick) {
        ++r.kick;
        float fade = 1 - static_cast<float>(r.kick) / kicks;
        // Later kicks go roughly the opposite way: a randomness of 90 gives 180 ± 45 degrees from
        // the last angle.
        if (r.kick == 0) r.angle = d.initialAngle >= 0 ? d.initialAngle : random_.Range(0, 360);
        else r.angle += 180 + random_.Range(-d.randomness, d.randomness) * 0.5f;
        float a = glm::radians(r.angle);
        r.target = Vec2(std::cos(a) * d.strength.x, std::sin(a) * d.strength.y) * fade;
        r.targetTurn = d.rotation * fade * (r.kick % 2 ? -1.f : 1.f);
    }
    // Exponential approach, so the result for a fixed target doesn't depend on how time is cut
    // into frames. A dt equal to smoothness covers about 63% of the gap; zero smoothness jumps and
    // avoids dividing by zero.
    float follow = d.smoothness > 0 ? 1 - std::exp(-dt / d.smoothness) : 1.f;
    r.offset += (r.target - r.offset) * follow;
    r.turn += (r.targetTurn - r.turn) * follow;
}

void CameraRig::LateUpdate() {
    const TimeState& t = object().world().time();
    if (resizing_) {
        if (Camera* camera = GetComponent<Camera>()) {
            sizeElapsed_ += t.unscaledDeltaTime;
            float k = std::min(sizeElapsed_ / sizeSeconds_, 1.f);
            camera->orthographicSize = sizeFrom_ + (sizeTo_ - sizeFrom_) * EaseValue(sizeEase_, k);
            resizing_ = k < 1;
        }
    }
    if (shakes_.empty()) return;
    Vec2 offset(0);
    float turn = 0;
    for (auto& r : shakes_) {
        Advance(r, r.def.ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
        offset += r.offset;
        turn += r.turn;
    }
    std::erase_if(shakes_, [](const Running& r) {
        // With the default duration 0.5 and smoothness 0.1 a shake is dropped after 1.1 seconds,
        // when about e^-6 of the last gap, or 0.25%, can be left.
        return r.elapsed >= r.def.duration + kSettleSpans * r.def.smoothness;
    });
    // The sum still holds the small remainder of the shakes just dropped, so it is cleared to end
    // on the rest pose exactly.
    if (shakes_.empty()) offset = Vec2(0), turn = 0;
    Apply(offset, turn);
}

void CameraRig::Apply(Vec2 offset, float turnDegrees) {
    Transform& tr = transform();
    // A pose the rig did not write was set by the game: it is the new rest pose.
    if (tr.localPosition() != writtenPosition_) restPosition_ = tr.localPosition();
    if (tr.localRotation() != writtenRotation_) restRotation_ = tr.localRotation();
    tr.SetLocalPosition(restPosition_ + Vec3(offset, 0));
    tr.SetLocalRotation(QuatFromZDegrees(turnDegrees) * restRotation_);
    writtenPosition_ = tr.localPosition();  // as stored (the transform may normalise)
    writtenRotation_ = tr.localRotation();
}

}  // namespace engine
