/*
 * Checks each frame whether the rigidbody found among its children has left the camera's bounds,
 * and if so makes that body kinematic. Kinematic and sleeping bodies are skipped, so a stopped
 * body is not tested again while it stays kinematic.
 */
#include "game/fighter/OutOfBoundsPhysics.h"

#include "engine/scene/Object.h"
#include "game/levels/CameraManager.h"

void OutOfBoundsPhysics::Setup() { rb = GetComponentInChildren<engine::Rigidbody>(); }

void OutOfBoundsPhysics::Start() { Setup(); }

void OutOfBoundsPhysics::Update() {
    engine::Rigidbody* body = rb.Get();
    CameraManager* camera = CameraManager::i.Get();
    if (!body || body->isKinematic() || body->IsSleeping() || !camera) return;
    if (!camera->IsTransformOutOfBounds(body->transform())) return;
    // Of the sweeping modes only the speculative one suits a kinematic body.
    using Mode = engine::CollisionDetectionMode;
    // This comes before SetKinematic, so the body does not turn kinematic in an unsuitable mode.
    if (body->collisionDetectionMode() == Mode::Continuous || body->collisionDetectionMode() == Mode::ContinuousDynamic)
        body->SetCollisionDetectionMode(Mode::ContinuousSpeculative);
    body->SetKinematic(true);
}
