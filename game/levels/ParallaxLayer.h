#pragma once
// A scenery piece on one of the parallax layers (14..19): it moves with the camera by its layer's
// factor horizontally and its own factor vertically, and shrinks while the camera is zoomed in
// below the size it had when the level was fitted. Pieces on other layers stay put.
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}
class ParallaxOption;

class ParallaxLayer : public engine::Component {
public:
    float speedX = 0;  // from the camera manager, by layer
    float speedY = 0;  // authored
    engine::Handle<engine::Camera> mainCamera;
    engine::Vec3 previousCameraPosition{0};
    bool previousMoveParallax = false;
    engine::Handle<ParallaxOption> options;
    float cameraDefaultOrthoSize = 0;  // 0 until the first frame after enabling
    engine::Vec3 originalScale{1};
    bool scaleNeedsUpdating = false;

    static void Fields(engine::FieldList<ParallaxLayer>& f) { f("speedY", &ParallaxLayer::speedY); }
    void OnEnable() override;
    void Update() override;

private:
    void FollowMove(const engine::Camera& camera);
    void FollowZoom(const engine::Camera& camera);
};
