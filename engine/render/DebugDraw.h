#pragma once
// Debug shapes in world units, drawn over the world through the main camera while the switch is
// on (off by default; the developer overlay turns it on). A shape with no duration shows for one
// drawn frame; with a duration, for that many unscaled seconds. Calls while off cost nothing.
#include <functional>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Painter;
struct View;

class DebugDraw {
public:
    bool enabled() const { return enabled_; }
    /// Turns drawing on or off; turning it off forgets every queued shape.
    void SetEnabled(bool on);

    void Line(Vec3 from, Vec3 to, Color color, float durationSeconds = 0);
    /// A line from `from` along `direction` (its length is the ray's length).
    void Ray(Vec3 from, Vec3 direction, Color color, float durationSeconds = 0);
    /// A circle in the x/y plane (the view of a sphere down z).
    void WireSphere(Vec3 centre, float radius, Color color, float durationSeconds = 0);
    /// An upright cylinder seen from the side: its outline rectangle with the end circles' rims.
    void WireCylinder(Vec3 centre, float radius, float height, Color color, float durationSeconds = 0);
    /// A closed outline through world points (collider outlines).
    void WirePolygon(const std::vector<Vec3>& points, Color color, float durationSeconds = 0);
    /// Called every drawn frame while on, to add shapes such as collider outlines (physics, AI).
    void AddProvider(std::function<void(DebugDraw&)> provider);

    /// Drops the expired shapes, then draws the others. `nowSeconds` is unscaled time.
    void Draw(Painter& painter, const View& view, double nowSeconds);

private:
    struct Shape {
        std::vector<Vec3> points;
        bool closed = false;
        Color color;
        float duration = 0;
        double expires = -1;  // set when first drawn
    };
    void Add(std::vector<Vec3> points, bool closed, Color color, float duration);

    bool enabled_ = false;
    std::vector<Shape> shapes_;
    std::vector<std::function<void(DebugDraw&)>> providers_;
};

}  // namespace engine
