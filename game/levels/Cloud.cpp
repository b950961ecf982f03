/*
 * Moves a cloud along x each frame and sends it back to the other side once its whole sprite is
 * past the boundary. Start copies the limits and speed for its distance from GameManager, and
 * SetSpeed gives the speed its sign, which Update and Wrap read as the direction.
 */
#include "game/levels/Cloud.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

void Cloud::Fields(engine::FieldList<Cloud>& f) {
    f("distance", &Cloud::distance)("cloudsMovingLeft", &Cloud::cloudsMovingLeft);
}

void Cloud::Start() {
    sr = GetComponent<engine::SpriteRenderer>();
    if (const GameManager* game = GameManager::NullProofI()) {
        boundry = game->cloudsBoundry;
        switch (distance) {
            case Distance::far: verticalRangeMin = game->farCloudsVerticalRangeMin, speedRange = game->farCloudsSpeed; break;
            case Distance::mid: verticalRangeMin = game->midCloudsVerticalRangeMin, speedRange = game->midCloudsSpeed; break;
            case Distance::near: verticalRangeMin = game->nearCloudsVerticalRangeMin, speedRange = game->nearCloudsSpeed; break;
        }
    }
    SetSpeed();
}

void Cloud::SetSpeed() { currentSpeed = speedRange * (cloudsMovingLeft ? -1.f : 1.f); }

float Cloud::TopLimit(float halfHeight) const {
    const engine::Camera* camera = engine::Camera::Main(object().world());
    engine::Vec2 min{0}, max{0};
    if (camera) camera->OrthographicBounds(min, max);
    float distanceDrop = distance == Distance::far ? 2.f : distance == Distance::mid ? 1.f : 0.f;
    return max.y - halfHeight - distanceDrop;
}

void Cloud::Update() {
    const engine::SpriteRenderer* renderer = sr.Get();
    engine::Vec2 min, max;
    if (!renderer || !renderer->WorldBounds(min, max)) return;
    engine::Vec3 p = transform().position();
    float step = currentSpeed * engine::Time::deltaTime();
    transform().SetPosition({p.x + step, p.y, p.z});
    // The bounds were read before the move, so they are shifted by the same step.
    min.x += step, max.x += step;
    // The trailing edge decides: moving left with a boundary of 10, the cloud wraps once its right
    // edge is below -10.
    bool passed = currentSpeed < 0 ? max.x < -boundry : min.x > boundry;
    if (passed) Wrap((max.x - min.x) / 2, (max.y - min.y) / 2);
}

void Cloud::Wrap(float halfWidth, float halfHeight) {
    SetSpeed();
    float side = currentSpeed < 0 ? 1.f : -1.f;  // it comes back in from where it started
    float low = verticalRangeMin + halfHeight;
    // A tall sprite or a low view can put the top limit under the bottom one; the range then
    // shrinks to the single height low.
    float high = std::max(low, TopLimit(halfHeight));
    engine::Vec3 p = transform().position();
    // Half a width is added so a centred sprite starts wholly outside: boundary 10 and half width
    // 2, moving left, give x 12 and a left edge at 10.
    transform().SetPosition({(boundry + halfWidth) * side, engine::Random::Range(low, high), p.z});
}
