#pragma once
// The game camera's manager, on the main camera beside its 2D rig: fits the orthographic size to
// each arena's width, gives a short zoom punch on knock-outs and heavy hits, plays the rig's shake
// presets ("Win Shake"), hands out the parallax factors of the scenery layers, and keeps the
// out-of-bounds box that loose bodies and fighters test against.
//
// The out-of-bounds box is the camera's view when the manager is created, grown by 2 units on
// every side; it does not follow later level fits (the widest arena still fits inside it).
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Camera;
class CameraRig;
class Transform;
}  // namespace engine

class CameraManager : public engine::Component {
public:
    /// An axis-aligned box, world units.
    struct Bounds {
        engine::Vec3 min{0}, max{0};
        bool Contains(const engine::Vec3& p) const;
    };

    static engine::Handle<CameraManager> i;

    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::CameraRig> shake;  // found on first use of CameraShake()
    engine::Handle<engine::CameraRig> cameraRig;
    float zoomOrthoAmount = 0.35f;     // world units the punch takes off the orthographic size
    float zoomOrthoSizeTime = 0.4f;    // seconds the size takes to return
    bool zoomOrthoIgnoreTimescale = true;  // the return runs on unscaled time, else on game time
    bool doScreenShake = true;         // hit shakes are played
    bool doZoom = true;                // zoom punches are played
    engine::TweenHandle zoomTween;
    float defaultOrthoSize = 4.5f;     // smallest orthographic size a level gets
    float levelOrthoSize = 4.5f;       // fitted to the loaded level
    float background1Speed = 0, background2Speed = 0, background3Speed = 0, background4Speed = 0,
          background5Speed = 0, foreground1Speed = 0;  // parallax factors of layers 14..19
    Bounds outOfBoundsBounds;

    static void Fields(engine::FieldList<CameraManager>& f);
    void Awake() override;

    /// The zoom punch: the size drops by zoomOrthoAmount (never below half of the level's
    /// size) and tweens back over zoomOrthoSizeTime; a punch during another restarts it.
    void DoZoom();
    /// Fits the view to an arena `targetWidth` units wide, never below defaultOrthoSize.
    void SetContentFitter(float targetWidth);
    /// Sets the level's size at once, ending a running zoom punch.
    void SetLevelOrthoSize(float newSize);
    /// Plays the rig's shake preset of that name (logged when there is none).
    void DoShake(std::string_view presetName);
    /// The rig that plays explicit shakes; nullptr without one.
    engine::CameraRig* CameraShake();
    bool IsTransformOutOfBounds(const engine::Transform& transform) const;
    /// Layers 14..19 give the background 1..5 and foreground 1 factors; any other layer 0.
    float GetParallaxSpeed(int layer) const;

private:
    engine::Camera* Camera() const;
};
