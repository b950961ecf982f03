#pragma once
// Stand-in until the camera and scenery land: the level fit, the hit shakes and the knock-out
// zoom. The main camera (when the scene has one) shows the arena's full width, never less than
// the default view; the out-of-bounds box is the main camera's view grown by 2 units on every
// side. The manager itself is a component on the camera's object (the first one becomes `i`);
// its shakes go to the camera rig on that object, and DoZoom only counts the zooms asked for
// (the zoom tween comes with the real manager).
#include <algorithm>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

class CameraManager : public engine::Component {
public:
    static constexpr float defaultOrthoSize = 4.5f;  // half the view height, metres
    static inline engine::Handle<CameraManager> i;

    bool doScreenShake = true;  // hit shakes are played
    int zoomCount = 0;

    static void Fields(engine::FieldList<CameraManager>& f) { f("doScreenShake", &CameraManager::doScreenShake); }
    void Awake() override {
        if (!i) i = this;
    }
    /// The shake component: the camera rig on the manager's object, or null.
    engine::CameraRig* CameraShake() const { return GetComponent<engine::CameraRig>(); }
    void DoZoom() { ++zoomCount; }

    /// The view for an arena `targetWidth` metres wide on the current screen's aspect.
    static float SetContentFitter(float targetWidth) {
        engine::Camera* camera = engine::World::HasCurrent() ? engine::Camera::Main(engine::World::Current()) : nullptr;
        float aspect = camera ? camera->aspect() : 16.f / 9.f;
        float size = std::max(defaultOrthoSize, targetWidth / 2 / std::max(aspect, 0.01f));
        if (camera) camera->orthographicSize = size;
        return size;
    }

    /// Outside the main camera's view grown by 2 units each side; false without a camera.
    static bool IsTransformOutOfBounds(const engine::Transform& t) {
        constexpr float kMargin = 2;
        engine::Camera* camera = engine::World::HasCurrent() ? engine::Camera::Main(engine::World::Current()) : nullptr;
        if (!camera) return false;
        engine::Vec2 min, max;
        camera->OrthographicBounds(min, max);
        engine::Vec3 p = t.position();
        return p.x < min.x - kMargin || p.x > max.x + kMargin || p.y < min.y - kMargin || p.y > max.y + kMargin;
    }
};
