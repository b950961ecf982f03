#pragma once
// A thick polyline with mitred joins, its width and colour blending from start to end along the
// line's length. Points are world positions, or local to the object with useWorldSpace off.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    static void Fields(FieldList<LineRenderer>& f);

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows with points at the origin or cuts from the end; a negative count is logged and ignored.
    void SetPositionCount(int count);
    /// An index outside 0..positionCount-1 is logged and ignored.
    void SetPosition(int index, const Vec3& position);
    /// The point at `index`, or the origin (logged) outside the range.
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void Draw(Painter& painter, const View& view) override;
};

/// Draws world points as one thick line, width and colour blending by length from start to end.
void DrawWorldLine(Painter& painter, const View& view, const std::vector<Vec3>& points, float startWidth,
                   float endWidth, const Color& startColor, const Color& endColor, bool loop);

}  // namespace engine
