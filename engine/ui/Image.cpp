/*
 * Draws a sprite or a flat colour into the rect, as one quad or, for a radial fill, as a fan of
 * triangles. DrawGraphic works out the tint and the shown part of the rect, then cuts the corners
 * and the texture coordinates by that same part, so a partial fill crops the sprite and does not
 * squeeze it. Radial fills branch off to DrawRadial, which walks angles around the centre. The
 * fill amount is clamped again when drawing, since the public field can be set without
 * SetFillAmount.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {
// Canvas units per sprite pixel: a sprite at 100 pixels per unit shows one canvas unit per pixel.
constexpr float kReferencePixelsPerUnit = 100;

// Degrees counter-clockwise from the positive x axis, the form EdgePoint's cosine and sine expect.
float OriginAngle(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Right: return 0;
        case Image::FillOrigin::Top: return 90;
        case Image::FillOrigin::Left: return 180;
        case Image::FillOrigin::Bottom: break;
    }
    return 270;
}

// Where a ray from the centre at `degrees` leaves the rect, as 0..1 of the rect.
Vec2 EdgePoint(float degrees, Vec2 size) {
    float a = glm::radians(degrees);
    Vec2 d(std::cos(a), std::sin(a));
    Vec2 half = size * 0.5f;
    // Distances along the ray to the left or right side and to the top or bottom side; the nearer
    // one is the exit. A ray parallel to a pair of sides gets a huge distance in place of a
    // division by zero. For a 200 by 100 rect at 0 degrees, tx is 100 and the exit (200, 50),
    // returned as (1, 0.5).
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    Vec2 p = half + d * std::min(tx, ty);
    return p / glm::max(size, Vec2(1e-6f));
}
}  // namespace

void Image::Fields(FieldList<Image>& f) {
    f.Inherit<Graphic>()("sprite", &Image::sprite)("imageType", &Image::imageType)("fillMethod", &Image::fillMethod)(
        "fillOrigin", &Image::fillOrigin)("fillAmount", &Image::fillAmount)("fillClockwise", &Image::fillClockwise);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

std::optional<Vec2> Image::PreferredSize() const {
    const Sprite* s = sprite.Get();
    if (!s) return std::nullopt;
    // A sprite 64 pixels wide at 50 pixels per unit measures 128 canvas units.
    return Vec2(s->rect.w, s->rect.h) * (kReferencePixelsPerUnit / s->pixelsPerUnit);
}

void Image::SetNativeSize() {
    auto size = PreferredSize();
    auto* rt = rectTransform();
    if (!size || !rt) return;
    // With both anchors on one point the parent's size no longer counts, so sizeDelta is the whole
    // size.
    rt->SetAnchors(rt->anchorMin, rt->anchorMin);
    rt->SetSizeDelta(*size);
}

void Image::DrawGraphic(Painter& painter, const View& view, float alpha) {
    auto* rt = rectTransform();
    if (!rt) return;
    Color c{color.r, color.g, color.b, color.a * alpha};
    if (c.a <= 0) return;
    Rect r = rt->rect();
    float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (imageType == Type::Filled && fillMethod == FillMethod::Radial360) {
        DrawRadial(painter, view, r, c);
        return;
    }
    Rect part{{0, 0}, {1, 1}};  // the shown part, as 0..1 of the rect
    if (imageType == Type::Filled) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        bool fromMax = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
        // A fill of 0.25 from Right shows 0.75..1 and from Left 0..0.25. An origin of the other
        // axis still counts as a low or high end: a horizontal fill from Bottom starts at the
        // left.
        if (fromMax) part.min[axis] = 1 - fill;
        else part.max[axis] = fill;
    }
    if (part.size().x <= 0 || part.size().y <= 0) return;
    Rect local{r.min + part.min * r.size(), r.min + part.max * r.size()};
    Vec2 corners[4];
    LocalRectToPixels(view, local, corners);
    Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Sprite* s = sprite.Get();
    if (s) {
        Vec2 full[4];
        s->Uvs(full);  // bottom-left, bottom-right, top-right, top-left
        // Three corners are enough because the sprite is taken as an upright rectangle in its
        // texture; the span may be negative where a coordinate runs the other way.
        Vec2 uvMin(full[0].x, full[0].y), uvSpan(full[1].x - full[0].x, full[3].y - full[0].y);
        Vec2 pts[4] = {part.min, {part.max.x, part.min.y}, part.max, {part.min.x, part.max.y}};
        for (int i = 0; i < 4; ++i) uvs[i] = uvMin + pts[i] * uvSpan;
    }
    Color colors[4] = {c, c, c, c};
    painter.DrawQuad(s ? s->bitmap.get() : nullptr, corners, uvs, colors);
}

void Image::DrawRadial(Painter& painter, const View& view, const Rect& r, const Color& c) {
    float sweep = std::clamp(fillAmount, 0.f, 1.f) * 360;
    if (sweep <= 0) return;
    float start = OriginAngle(fillOrigin), dir = fillClockwise ? -1.f : 1.f;
    // The sweep's edge points: its two ends and every rect corner between them.
    std::vector<float> angles{0};
    Vec2 size = r.size();
    for (Vec2 corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        float a = glm::degrees(std::atan2(corner.y * size.y, corner.x * size.x));
        // How far the sweep travels from its start to this corner. Adding 720 keeps the value
        // positive, as fmod keeps the sign of its input. On a square filled clockwise from Bottom,
        // the corner at 45 degrees gives 225 + 720 = 945, so 225.
        float along = std::fmod((a - start) * dir + 720, 360.f);
        // Without the corners the outer edge of a triangle would cut straight across them. Those
        // at the very start or end are skipped, as the end points already stand there.
        if (along > 0 && along < sweep) angles.push_back(along);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    const Sprite* s = sprite.Get();
    Vec2 full[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (s) s->Uvs(full);
    Vec2 uvMin = full[0], uvSpan(full[1].x - full[0].x, full[3].y - full[0].y);
    const glm::mat4& m = transform().localToWorldMatrix();
    auto vertexAt = [&](Vec2 unit) {
        Vec2 local = r.min + unit * size;
        return Vertex{view.Apply(Vec2(m * Vec4(local, 0, 1))), c, uvMin + unit * uvSpan};
    };
    std::vector<Vertex> vertices{vertexAt({0.5f, 0.5f})};
    std::vector<int> indices;
    for (float along : angles) vertices.push_back(vertexAt(EdgePoint(start + along * dir, size)));
    // A fan around the centre, vertex 0, which needs the angles in sorted order. A quarter of a
    // square from Bottom has angles 0, 45 and 90, so two triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    painter.DrawTriangles(s ? s->bitmap.get() : nullptr, vertices, indices);
}

}  // namespace engine
