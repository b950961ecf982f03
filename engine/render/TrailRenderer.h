#pragma once
// A trail behind a moving object: a line through the positions the object passed during the
// last `time` seconds (scaled time), from the object (start) to the oldest point (end).
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;              // seconds a point lives
    float minVertexDistance = 0.1f; // world units moved before a new point is laid
    float startWidth = 0.2f;
    float endWidth = 0;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    static void Fields(FieldList<TrailRenderer>& f);

    /// Forgets every laid point.
    void Clear() { points_.clear(); }
    /// Laid points, the object's own position excluded.
    int positionCount() const { return static_cast<int>(points_.size()); }
    void OnEnable() override;
    void LateUpdate() override;
    void Draw(Painter& painter, const View& view) override;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
