#pragma once
// Stand-in until the camera and scenery land: the level fit only. The main camera (when the
// scene has one) shows the arena's full width, never less than the default view; the
// out-of-bounds box is the main camera's view grown by 2 units on every side.
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

struct CameraManager {
    static constexpr float defaultOrthoSize = 4.5f;  // half the view height, metres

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
