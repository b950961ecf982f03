#pragma once
// The points and links of a verlet rope (see VerletCloth.h). A point keeps its position and
// the one before it (its speed is the difference), and owns the links it solves.
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {
class Object;
}

namespace Verlet {

class PointMass;

/// Holds two points at restingDistance; it tears once they are more than tearSensitivity
/// apart. It belongs to p1's list.
struct PointLink {
    float restingDistance = 0;
    float stiffness = 0;  // 0..1: the share of the error corrected per solve
    float tearSensitivity = 0;
    PointMass* p1 = nullptr;
    PointMass* p2 = nullptr;
    bool torn = false;  // marked while its point walks its list, removed after the walk

    /// Moves both points towards the resting distance, the lighter one more. Returns false
    /// when the link tore (it still acted this once). Coinciding points have no direction,
    /// so they are left where they are.
    bool Solve();
};

class PointMass {
public:
    static constexpr float kDefaultTearDistance = 30;  // metres

    float lastX = 0, lastY = 0;
    float x = 0, y = 0;
    float accX = 0, accY = 0;  // m/s² of this step only
    float mass = 1;            // kg, > 0
    std::vector<PointLink> links;
    bool pinned = false;
    engine::Handle<engine::Object> pinnedToObject;
    engine::Vec2 pinnedOffset{0};

    /// At rest at (x, y).
    PointMass(float x, float y);

    void attachTo(PointMass& P, float restingDist, float stiff, float tearSensitivity = kDefaultTearDistance);
    /// Keeps the point at `holder`'s position plus its rotation times `offset`.
    void pinTo(engine::Object& holder, engine::Vec2 offset);

    /// Solves every link (dropping the ones that tore, after the walk), then snaps to the pin.
    void solveConstraints();
    /// One step of dt seconds: position + speed × 0.99 + half of (acceleration + gravity) × dt².
    /// The speed is rescaled by dt / previousDt, so a step length changed by slow motion
    /// neither flings nor stalls the point.
    void updatePhysics(float dt, float previousDt, float gravityY);
};

}  // namespace Verlet
