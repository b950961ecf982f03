/*
 * Shifts and scales a scenery piece each frame in answer to the main camera. Enabling caches the
 * camera, its position, the layer's speed and the piece's own scale; each update then applies the
 * camera's travel since the last frame, followed by its zoom. Without a camera the piece is left
 * alone.
 */
#include "game/levels/ParallaxLayer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/levels/CameraManager.h"
#include "game/levels/ParallaxOption.h"

void ParallaxLayer::OnEnable() {
    engine::Camera* camera = engine::Camera::Main(object().world());
    mainCamera = camera;
    options = camera ? camera->GetComponent<ParallaxOption>() : nullptr;
    if (camera) previousCameraPosition = camera->transform().position();
    // Fills the shared handle if it is still empty, because the speed lookup on the next line
    // needs the manager.
    if (!CameraManager::i && camera) CameraManager::i = camera->GetComponent<CameraManager>();
    speedX = CameraManager::i ? CameraManager::i->GetParallaxSpeed(object().layer) : 0;
    // The level builder makes the background before it fits the camera, so the level's size is
    // read on the first frame rather than now: a layer never keeps the previous level's size.
    cameraDefaultOrthoSize = 0;
    originalScale = transform().localScale();
}

void ParallaxLayer::Update() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    // Must come before FollowZoom, which divides by this size.
    if (cameraDefaultOrthoSize <= 0) cameraDefaultOrthoSize = camera->orthographicSize;
    FollowMove(*camera);
    FollowZoom(*camera);
}

void ParallaxLayer::FollowMove(const engine::Camera& camera) {
    engine::Vec3 cameraPosition = camera.transform().position();
    bool moveParallax = options ? options->moveParallax : true;
    if (moveParallax && !previousMoveParallax) previousCameraPosition = cameraPosition;
    previousMoveParallax = moveParallax;
    if (cameraPosition == previousCameraPosition) return;
    engine::Vec3 moved = cameraPosition - previousCameraPosition;
    // With speedX 0.5, a camera step of 2 to the right moves the piece 1; depth never changes.
    transform().SetPosition(transform().position() + engine::Vec3(moved.x * speedX, moved.y * speedY, 0));
    previousCameraPosition = cameraPosition;
}

void ParallaxLayer::FollowZoom(const engine::Camera& camera) {
    if (camera.orthographicSize != cameraDefaultOrthoSize) {
        // Fitted at 4.5 and zoomed to 3.6, t is 0.2, so speedX 0.5 scales the piece to 0.9.
        // Zooming out clamps t to 0 and keeps full size.
        float t = std::clamp(1 - camera.orthographicSize / cameraDefaultOrthoSize, 0.f, 1.f);
        float shrink = 1 - t * speedX;
        transform().SetLocalScale(originalScale * engine::Vec3(shrink, shrink, 1));
        scaleNeedsUpdating = true;
    } else if (scaleNeedsUpdating) {
        // Runs once after a zoom ends; later frames leave the scale alone.
        transform().SetLocalScale(originalScale);
        scaleNeedsUpdating = false;
    }
}
