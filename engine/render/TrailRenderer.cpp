/*
 * Lays timed points along the object's path and draws them as one tapering line. LateUpdate drops
 * expired points and adds new ones, and Draw only reads them.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

void TrailRenderer::Fields(FieldList<TrailRenderer>& f) {
    f.Inherit<Renderer>()("time", &TrailRenderer::time)("minVertexDistance", &TrailRenderer::minVertexDistance)(
        "startWidth", &TrailRenderer::startWidth)("endWidth", &TrailRenderer::endWidth)(
        "widthMultiplier", &TrailRenderer::widthMultiplier)("startColor", &TrailRenderer::startColor)(
        "endColor", &TrailRenderer::endColor)("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Points kept from before a disable would join the old place to the new one.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    double now = object().world().time().time;
    // Expiry comes before the emitting test, so a trail that stops emitting still runs out.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::Draw(Painter& painter, const View& view) {
    std::vector<Vec3> line;
    line.reserve(points_.size() + 1);
    // Starting at the object itself keeps the line attached between laid points; the points follow
    // newest first, so the end width and colour fall on the oldest.
    line.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) line.push_back(it->position);
    DrawWorldLine(painter, view, line, startWidth * widthMultiplier, endWidth * widthMultiplier, startColor, endColor,
                  false);
}

}  // namespace engine
