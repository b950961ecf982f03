#pragma once
// The 2D camera rig on a camera's object: animates the orthographic size to a new value with an
// ease, and shakes the camera by named presets or explicit settings. A shake moves and turns the
// camera around its rest pose and ends on it exactly. A pose the game sets during a shake becomes
// the new rest pose (a camera that follows something keeps following it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ease.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/EffectRandom.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

/// A camera shake; named presets are authored on the rig.
struct CameraShakeDef {
    std::string name;            // for presets
    float duration = 0.5f;       // seconds, > 0
    Vec2 strength{1, 1};         // largest offset per axis, world units
    int vibrato = 10;            // kicks per second, > 0
    float randomness = 90;       // degrees of spread around the reverse of the last kick, 0..180
    float initialAngle = -1;     // degrees of the first kick; negative: random
    float rotation = 0;          // largest z turn, degrees
    float smoothness = 0.1f;     // seconds the camera takes to follow a kick; 0: jumps
    bool ignoreTimeScale = true; // unscaled time (keeps shaking in slow motion and pause)
    static void Fields(FieldList<CameraShakeDef>& f);
};

class CameraRig : public Component {
public:
    std::vector<CameraShakeDef> shakePresets;
    static void Fields(FieldList<CameraRig>& f);

    /// Animates the camera's orthographic size to `size` over `seconds` of unscaled time with
    /// `ease`, replacing a running size change; 0 seconds sets it at once.
    void UpdateScreenSize(float size, float seconds, Ease ease = Ease::InOutQuad);
    /// Starts the preset named `name`; false (logged) when there is none.
    bool Shake(std::string_view presetName);
    /// Starts a shake; an invalid definition (duration or vibrato not positive) is logged and ignored.
    void Shake(const CameraShakeDef& def);
    /// Ends every shake and puts the camera back at once.
    void StopShaking();
    bool isShaking() const { return !shakes_.empty(); }

    void LateUpdate() override;
    void OnDisable() override { StopShaking(); }

private:
    struct Running {
        CameraShakeDef def;
        float elapsed = 0;
        int kick = -1;
        float angle = 0;
        Vec2 target{0};
        float targetTurn = 0;
        Vec2 offset{0};
        float turn = 0;
    };
    void Advance(Running& r, float dt);
    void Apply(Vec2 offset, float turnDegrees);

    std::vector<Running> shakes_;
    Vec3 restPosition_{0}, writtenPosition_{0};
    Quat restRotation_{1, 0, 0, 0}, writtenRotation_{1, 0, 0, 0};
    EffectRandom random_;
    bool resizing_ = false;
    float sizeFrom_ = 0, sizeTo_ = 0, sizeSeconds_ = 0, sizeElapsed_ = 0;
    Ease sizeEase_ = Ease::InOutQuad;
};

}  // namespace engine
