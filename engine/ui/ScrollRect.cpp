/*
 * Moves a content rect inside a view rect by drag, glide and spring-back. The drag handlers place
 * the content straight from the pointer, while LateUpdate measures its speed during the drag and,
 * once released, lets it glide or return to the edge. CalculateOffset decides how far the content
 * breaks the edge rules, and changes of position go through MoveContentTo, which holds
 * switched-off axes still. OnBeginDrag must succeed before OnDrag does anything, since it records
 * the starting points.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/UiConfig.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// How far an elastic drag goes for `overStretch` units past the edge of a `viewSize` view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize however far the pull goes. Pulling 100 past
    // the edge of a 200 view gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}
}  // namespace

void ScrollRect::Fields(FieldList<ScrollRect>& f) {
    f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)("horizontal", &ScrollRect::horizontal)(
        "vertical", &ScrollRect::vertical)("movementType", &ScrollRect::movementType)(
        "elasticity", &ScrollRect::elasticity)("inertia", &ScrollRect::inertia)(
        "decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::ContentRect() const { return content.Get<RectTransform>(); }

RectTransform* ScrollRect::ViewRect() const {
    auto* v = viewport.Get<RectTransform>();
    return v ? v : GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& view) const {
    RectTransform *c = ContentRect(), *v = ViewRect();
    if (!c || !v) return false;
    view = v->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Starting from a real corner rather than zero keeps the view's origin out of the box. Taking
    // the extremes of all four corners also covers content rotated or scaled relative to the view.
    contentBounds.min = contentBounds.max = Vec2(v->transform().InverseTransformPoint(corners[0]));
    for (const Vec3& w : corners) {
        Vec2 p(v->transform().InverseTransformPoint(w));
        contentBounds.min = glm::min(contentBounds.min, p);
        contentBounds.max = glm::max(contentBounds.max, p);
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Rect bounds, view;
    if (movementType == MovementType::Unrestricted || !Bounds(bounds, view)) return Vec2(0);
    Vec2 offset(0);
    const bool axes[2] = {horizontal, vertical};
    Vec2 pivot = ContentRect()->pivot;
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float min = bounds.min[a] + delta[a], max = bounds.max[a] + delta[a];
        // Content 40 wide in a view of 100 has an excess of 60. With pivot 0 all of it goes to the
        // right, so the left edges line up; with pivot 0.5 each side gets 30 and the content rests
        // centred.
        float excess = view.size()[a] - (max - min);
        if (excess > 0) {  // smaller than the view: judged as if view-sized around its pivot
            min -= excess * pivot[a];
            max += excess * (1 - pivot[a]);
        }
        // For a view spanning 0..100, content at 20..220 leaves a gap on the left and gets -20;
        // content at -150..80 gets +20.
        if (min > view.min[a]) offset[a] = view.min[a] - min;
        else if (max < view.max[a]) offset[a] = view.max[a] - max;
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vec2 anchoredPosition) {
    RectTransform* c = ContentRect();
    if (!c) return;
    if (!horizontal) anchoredPosition.x = c->anchoredPosition.x;
    if (!vertical) anchoredPosition.y = c->anchoredPosition.y;
    if (anchoredPosition != c->anchoredPosition) c->SetAnchoredPosition(anchoredPosition);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    auto* ui = object().world().GetSystem<UiSystem>();
    RectTransform *c = ContentRect(), *v = ViewRect();
    if (!ui || !c || !v) return;
    auto local = ui->ScreenToLocal(*v, e.position);
    if (!local) return;
    dragging_ = true;
    velocity_ = Vec2(0);
    dragStartPointer_ = *local;
    dragStartContent_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    auto* ui = object().world().GetSystem<UiSystem>();
    RectTransform *c = ContentRect(), *v = ViewRect();
    if (!dragging_ || !ui || !c || !v) return;
    auto local = ui->ScreenToLocal(*v, e.position);
    if (!local) return;
    // Measured from the drag's start rather than the last event, so rounding and edge corrections
    // do not build up.
    Vec2 target = dragStartContent_ + (*local - dragStartPointer_);
    // Bounds sees the content where it is now, so the proposed move is passed as a delta from
    // there.
    Vec2 offset = CalculateOffset(target - c->anchoredPosition);
    target += offset;
    if (movementType == MovementType::Elastic) {  // past an edge, the content follows the finger less and less
        Rect bounds, view;
        Bounds(bounds, view);
        // The target now sits exactly at the edge, and subtracting the damped offset lets it out
        // again: a pull 100 past the edge of a 200 view shows as about 43.
        for (int a = 0; a < 2; ++a) target[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    MoveContentTo(target);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = ContentRect();
    if (!c) return;
    float dt = object().world().time().unscaledDeltaTime;
    // A zero time step would divide by zero in the speed measurement below.
    if (dt <= 0) return;
    Vec2 position = c->anchoredPosition;
    if (dragging_) {
        // Blends in a share of the newest speed to even out jerky input: a sixth at 60 frames per
        // second, all of it once dt reaches 0.1.
        if (inertia) velocity_ = glm::mix(velocity_, (position - lastPosition_) / dt, std::min(dt * 10, 1.f));
    } else {
        Vec2 offset = CalculateOffset(Vec2(0));
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                // The exponential closes the same share of the gap per unit of time at any frame
                // rate: with elasticity 0.1 and dt 0.02, about 18%. It would never quite arrive,
                // so gaps under 0.5 are closed in one step.
                float step = elasticity > 0 ? offset[a] * (1 - std::exp(-dt / elasticity)) : offset[a];
                position[a] += std::abs(offset[a]) < 0.5f ? offset[a] : step;
                velocity_[a] = 0;
            } else if (inertia) {
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < uiconfig::kScrollStopSpeed) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        MoveContentTo(position);
        // Measured again because the glide has just moved the content.
        if (movementType == MovementType::Clamped) MoveContentTo(c->anchoredPosition + CalculateOffset(Vec2(0)));
    }
    lastPosition_ = c->anchoredPosition;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect bounds, view;
    if (!Bounds(bounds, view)) return Vec2(0);
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        float range = bounds.size()[a] - view.size()[a];
        // Content 300 wide in a view of 100, starting 50 left of it, gives 50 / 200 = 0.25.
        // Content no larger than the view reads 0.
        out[a] = range > 0 ? std::clamp((view.min[a] - bounds.min[a]) / range, 0.f, 1.f) : 0.f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Rect bounds, view;
    RectTransform* c = ContentRect();
    if (!Bounds(bounds, view) || !c) return;
    Vec2 target = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float range = bounds.size()[a] - view.size()[a];
        if (range <= 0) continue;
        float wantMin = view.min[a] - std::clamp(position[a], 0.f, 1.f) * range;
        target[a] += wantMin - bounds.min[a];
    }
    // Leftover glide would carry the content away from the requested position.
    velocity_ = Vec2(0);
    MoveContentTo(target);
}

}  // namespace engine
