/*
 * Solves the rope's distance links and advances its points by verlet integration. solveConstraints
 * changes positions but leaves lastX and lastY alone, so a correction also turns into speed when
 * updatePhysics next takes the difference.
 */
#include "game/fighter/VerletPointMass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace Verlet {

namespace {
constexpr float kDamping = 0.99f;  // share of the speed kept per step
}

bool PointLink::Solve() {
    float dx = p1->x - p2->x, dy = p1->y - p2->y;
    float d = std::sqrt(dx * dx + dy * dy);
    bool holds = d <= tearSensitivity;
    if (d <= 0) return holds;
    // Take masses 1 and 3, a gap of 2 along x, a resting distance of 1 and stiffness 1. Then f is
    // -0.5, s1 is 0.75 and s2 is 0.25, so p1 moves 0.75 and p2 0.25 towards each other and the gap
    // becomes 1.
    float f = (restingDistance - d) / d;
    float w1 = 1 / p1->mass, w2 = 1 / p2->mass;
    float s1 = stiffness * w1 / (w1 + w2);
    float s2 = stiffness - s1;
    p1->x += dx * f * s1;
    p1->y += dy * f * s1;
    p2->x -= dx * f * s2;
    p2->y -= dy * f * s2;
    return holds;
}

PointMass::PointMass(float px, float py) : lastX(px), lastY(py), x(px), y(py) {}

void PointMass::attachTo(PointMass& P, float restingDist, float stiff, float tearSensitivity) {
    links.push_back({restingDist, stiff, tearSensitivity, this, &P});
}

void PointMass::pinTo(engine::Object& holder, engine::Vec2 offset) {
    pinned = true;
    pinnedToObject = &holder;
    pinnedOffset = offset;
}

void PointMass::solveConstraints() {
    bool anyTorn = false;
    for (PointLink& link : links) {
        link.torn = !link.Solve();
        anyTorn = anyTorn || link.torn;
    }
    if (anyTorn) std::erase_if(links, [](const PointLink& link) { return link.torn; });
    const engine::Object* holder = pinnedToObject.Get();
    // A pinned point whose holder is gone keeps the position its links gave it.
    if (!pinned || !holder) return;
    const engine::Transform& t = holder->transform();
    engine::Vec3 at = t.position() + t.rotation() * engine::Vec3(pinnedOffset, 0);
    x = at.x;
    y = at.y;
}

void PointMass::updatePhysics(float dt, float previousDt, float gravityY) {
    // A step cut from 0.02 to 0.01 seconds gives a scale of 0.495, so the point covers about half
    // the distance in half the time.
    float speedScale = previousDt > 0 ? kDamping * dt / previousDt : kDamping;
    float halfDt2 = 0.5f * dt * dt;
    float nextX = x + (x - lastX) * speedScale + accX * halfDt2;
    float nextY = y + (y - lastY) * speedScale + (accY + gravityY) * halfDt2;
    lastX = x;
    lastY = y;
    x = nextX;
    y = nextY;
    accX = accY = 0;
}

}  // namespace Verlet
