/*
 * Queues shapes as lists of world points and draws them as thin pixel lines. The shape methods all
 * end in Add, which drops the points while drawing is off. Draw removes expired shapes, lets the
 * providers queue theirs, then draws what is there and starts the clock of shapes it shows for the
 * first time.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/RenderConfig.h"

namespace engine {
namespace {
// The first point is not repeated at the end, so callers queue the result as closed.
std::vector<Vec3> Circle(Vec3 centre, float radius) {
    std::vector<Vec3> points;
    for (int i = 0; i < renderconfig::kWireCircleSegments; ++i) {
        float a = 2 * glm::pi<float>() * i / renderconfig::kWireCircleSegments;
        points.push_back(centre + Vec3(std::cos(a), std::sin(a), 0) * radius);
    }
    return points;
}
}  // namespace

void DebugDraw::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) shapes_.clear();
}

void DebugDraw::Add(std::vector<Vec3> points, bool closed, Color color, float duration) {
    // The -1 marks a shape that hasn't been drawn yet.
    if (enabled_) shapes_.push_back({std::move(points), closed, color, std::max(duration, 0.f), -1});
}

void DebugDraw::Line(Vec3 from, Vec3 to, Color color, float durationSeconds) {
    Add({from, to}, false, color, durationSeconds);
}

void DebugDraw::Ray(Vec3 from, Vec3 direction, Color color, float durationSeconds) {
    Line(from, from + direction, color, durationSeconds);
}

void DebugDraw::WireSphere(Vec3 centre, float radius, Color color, float durationSeconds) {
    Add(Circle(centre, radius), true, color, durationSeconds);
}

void DebugDraw::WireCylinder(Vec3 centre, float radius, float height, Color color, float durationSeconds) {
    float h = height * 0.5f;
    Add({centre + Vec3(-radius, -h, 0), centre + Vec3(radius, -h, 0), centre + Vec3(radius, h, 0),
         centre + Vec3(-radius, h, 0)},
        true, color, durationSeconds);
    Add(Circle(centre + Vec3(0, h, 0), radius), true, color, durationSeconds);
    Add(Circle(centre - Vec3(0, h, 0), radius), true, color, durationSeconds);
}

void DebugDraw::WirePolygon(const std::vector<Vec3>& points, Color color, float durationSeconds) {
    Add(points, true, color, durationSeconds);
}

void DebugDraw::AddProvider(std::function<void(DebugDraw&)> provider) { providers_.push_back(std::move(provider)); }

void DebugDraw::Draw(Painter& painter, const View& view, double nowSeconds) {
    if (!enabled_) return;
    // A shape without duration expires at the very time it was first drawn, so the next Draw
    // removes it even if the clock has stood still.
    std::erase_if(shapes_, [&](const Shape& s) { return s.expires >= 0 && s.expires <= nowSeconds; });
    // Providers run after the removal and before the drawing, so their shapes show in this same
    // frame. A provider must not call AddProvider, as that could reallocate the list being walked.
    for (auto& provider : providers_) provider(*this);
    std::vector<Vec2> pixels;
    for (auto& shape : shapes_) {
        // Counting from the first draw gives a shape its full time however long it waited: 2
        // seconds first drawn at 10 lasts until 12.
        if (shape.expires < 0) shape.expires = nowSeconds + shape.duration;
        pixels.clear();
        for (const Vec3& p : shape.points) pixels.push_back(view.Apply(Vec2(p)));
        painter.DrawThinLines(pixels, shape.color, shape.closed);
    }
}

}  // namespace engine
