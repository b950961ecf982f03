/*
 * Holds an editable list of points and draws it as one thick line. Draw brings local points into
 * world space when needed, and DrawWorldLine turns the points into pixel positions with a width
 * and colour for each, which the painter joins into a strip.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Painter.h"
#include "engine/scene/Object.h"

namespace engine {

void LineRenderer::Fields(FieldList<LineRenderer>& f) {
    f.Inherit<Renderer>()("positions", &LineRenderer::positions)("useWorldSpace", &LineRenderer::useWorldSpace)(
        "loop", &LineRenderer::loop)("startWidth", &LineRenderer::startWidth)("endWidth", &LineRenderer::endWidth)(
        "widthMultiplier", &LineRenderer::widthMultiplier)("startColor", &LineRenderer::startColor)(
        "endColor", &LineRenderer::endColor);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        LogError("Render", object().Path(), " LineRenderer: position count ", count, " is negative; ignored");
        return;
    }
    positions.resize(static_cast<size_t>(count), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        LogError("Render", object().Path(), " LineRenderer: index ", index, " outside 0..", positionCount() - 1,
                 "; ignored");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        LogError("Render", object().Path(), " LineRenderer: index ", index, " outside 0..", positionCount() - 1);
        return Vec3(0);
    }
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::Draw(Painter& painter, const View& view) {
    if (useWorldSpace) {
        DrawWorldLine(painter, view, positions, startWidth * widthMultiplier, endWidth * widthMultiplier, startColor,
                      endColor, loop);
        return;
    }
    // Only the points go through the transform; the widths stay in world units whatever the
    // object's scale.
    std::vector<Vec3> world;
    world.reserve(positions.size());
    for (const Vec3& p : positions) world.push_back(transform().TransformPoint(p));
    DrawWorldLine(painter, view, world, startWidth * widthMultiplier, endWidth * widthMultiplier, startColor, endColor,
                  loop);
}

void DrawWorldLine(Painter& painter, const View& view, const std::vector<Vec3>& points, float startWidth,
                   float endWidth, const Color& startColor, const Color& endColor, bool loop) {
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0.f);
    // Length is measured in x and y alone, as the line is seen; points that differ only in z add
    // nothing.
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::distance(Vec2(points[i]), Vec2(points[i - 1]));
    // When all points coincide the length is 0, and 1 stands in to avoid dividing by zero.
    float total = along.back() > 0 ? along.back() : 1.f;
    std::vector<Vec2> pixels;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (size_t i = 0; i < points.size(); ++i) {
        // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1, so widths from 0.1 to 0.5 give 0.2 at
        // the middle one. With loop on, the closing segment isn't part of the length and blends
        // from the end values back to the start.
        float t = along[i] / total;
        pixels.push_back(view.Apply(Vec2(points[i])));
        widths.push_back((startWidth + (endWidth - startWidth) * t) * view.pixelsPerUnit);
        colors.push_back(Lerp(startColor, endColor, t));
    }
    painter.DrawPolyline(pixels, widths, colors, loop);
}

}  // namespace engine
