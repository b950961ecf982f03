/*
 * Sets the size of the main orthographic camera and answers bounds and parallax queries. Awake
 * records the camera's starting size and view box; SetContentFitter turns an arena width into a
 * size for SetLevelOrthoSize, which stores levelOrthoSize, the value a DoZoom punch returns to.
 * DoZoom and SetLevelOrthoSize both kill zoomTween first, so an earlier punch cannot overwrite the
 * newer size. Camera and rig are reached through handles that are checked at each use.
 */
#include "game/levels/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Singleton.h"

namespace {
constexpr const char* kLog = "CameraManager";
constexpr float kOutOfBoundsGrowth = 4;   // units added to the box's size on each axis (2 a side)
constexpr float kSmallestZoomShare = 0.5f;  // a punch never takes the size below this share of the level's
constexpr int kFirstParallaxLayer = 14;
}  // namespace

engine::Handle<CameraManager> CameraManager::i;

bool CameraManager::Bounds::Contains(const engine::Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

void CameraManager::Fields(engine::FieldList<CameraManager>& f) {
    using C = CameraManager;
    f("zoomOrthoAmount", &C::zoomOrthoAmount)("zoomOrthoSizeTime", &C::zoomOrthoSizeTime)(
        "zoomOrthoIgnoreTimescale", &C::zoomOrthoIgnoreTimescale)("doScreenShake", &C::doScreenShake)("doZoom", &C::doZoom)(
        "defaultOrthoSize", &C::defaultOrthoSize)("background1Speed", &C::background1Speed)(
        "background2Speed", &C::background2Speed)("background3Speed", &C::background3Speed)(
        "background4Speed", &C::background4Speed)("background5Speed", &C::background5Speed)(
        "foreground1Speed", &C::foreground1Speed);
}

void CameraManager::Awake() {
    if (!ClaimSingleton(i, this, KeepOnLoad::Never)) return;
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::Main(object().world());
    mainCamera = camera;
    cameraRig = camera ? camera->GetComponent<engine::CameraRig>() : nullptr;
    if (!camera) {
        engine::LogError(kLog, object().Path(), ": no main camera; nothing is ever out of bounds");
        return;
    }
    levelOrthoSize = camera->orthographicSize;
    engine::Vec2 min, max;
    camera->OrthographicBounds(min, max);
    // The growth is split between both sides: a view from -8 to 8 in x gives a box from -10 to 10.
    // In z the box spans just -2 to 2 around world zero, so depth counts too.
    float half = kOutOfBoundsGrowth / 2;
    outOfBoundsBounds = {{min.x - half, min.y - half, -half}, {max.x + half, max.y + half, half}};
}

engine::Camera* CameraManager::Camera() const { return mainCamera.Get(); }

void CameraManager::DoZoom() {
    engine::Camera* camera = Camera();
    if (!doZoom || !camera) return;
    zoomTween.Kill();
    // A level size of 4.5 less 0.35 zooms to 4.15; with an amount of 3 the floor of 2.25 wins over
    // 1.5.
    float zoomed = std::max(levelOrthoSize - zoomOrthoAmount, levelOrthoSize * kSmallestZoomShare);
    camera->orthographicSize = zoomed;
    // The tween holds a handle instead of a pointer, so a camera destroyed during the return is
    // skipped.
    engine::Handle<engine::Camera> target = mainCamera;
    zoomTween = engine::Tweens().FromTo<float>(
        [target](float size) {
            if (engine::Camera* c = target.Get()) c->orthographicSize = size;
        },
        zoomed, levelOrthoSize,
        {.duration = zoomOrthoSizeTime,
         .clock = zoomOrthoIgnoreTimescale ? engine::TweenClock::Unscaled : engine::TweenClock::Scaled,
         .owner = engine::Handle<engine::Object>(&object())});
}

void CameraManager::SetContentFitter(float targetWidth) {
    engine::Camera* camera = Camera();
    float aspect = camera ? camera->aspect() : 0;
    // Written as a negated comparison so that NaN is refused too; the 0 set below then means "no
    // fit possible".
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        engine::LogError(kLog, "no camera aspect to fit an arena ", targetWidth, " wide; the default size is kept");
        aspect = 0;
    }
    // Orthographic size is half the view's height, hence half the width over the aspect: 20 units
    // at an aspect of 2 need size 5, while 10 units need 2.5 and get the default 4.5.
    SetLevelOrthoSize(aspect > 0 ? std::max(defaultOrthoSize, targetWidth * 0.5f / aspect) : defaultOrthoSize);
}

void CameraManager::SetLevelOrthoSize(float newSize) {
    if (!(newSize > 0) || !std::isfinite(newSize)) {
        engine::LogError(kLog, "orthographic size ", newSize, " refused; ", levelOrthoSize, " is kept");
        return;
    }
    // A running punch still aims at the old level size and would pull the camera back to it.
    zoomTween.Kill();
    levelOrthoSize = newSize;
    if (engine::CameraRig* rig = cameraRig.Get()) rig->UpdateScreenSize(newSize, 0, engine::Ease::InOutQuad);
    else if (engine::Camera* camera = Camera()) camera->orthographicSize = newSize;
}

void CameraManager::DoShake(std::string_view presetName) {
    if (engine::CameraRig* rig = cameraRig.Get()) rig->Shake(presetName);
    else engine::LogError(kLog, "no camera rig to play the shake \"", presetName, "\"");
}

// Looks on the manager's own object, whereas cameraRig comes from the main camera; the search
// repeats on each call until a rig is found.
engine::CameraRig* CameraManager::CameraShake() {
    if (!shake) shake = GetComponent<engine::CameraRig>();
    return shake.Get();
}

bool CameraManager::IsTransformOutOfBounds(const engine::Transform& transform) const {
    // Without a camera the box may still be the zero-sized default, which would put nearly every
    // position outside, so the camera is tested first.
    return mainCamera && !outOfBoundsBounds.Contains(transform.position());
}

float CameraManager::GetParallaxSpeed(int layer) const {
    const float speeds[] = {background1Speed, background2Speed, background3Speed,
                            background4Speed, background5Speed, foreground1Speed};
    // Layer 14 gives index 0 and layer 19 index 5, the foreground entry; layer 13 gives -1 and
    // falls to 0.
    int index = layer - kFirstParallaxLayer;
    return index >= 0 && index < static_cast<int>(std::size(speeds)) ? speeds[index] : 0;
}
