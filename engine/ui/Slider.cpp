/*
 * Maps a pointer position along the slider's rect to a value, and the value back to the anchors of
 * the fill and handle. Presses and drags end in SetValue, which redraws and then notifies;
 * SetValueWithoutNotify only redraws.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Slider::Fields(FieldList<Slider>& f) {
    f.Inherit<Selectable>()("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)(
        "wholeNumbers", &Slider::wholeNumbers)("value", &Slider::value)("direction", &Slider::direction)(
        "fillRect", &Slider::fillRect)("handleRect", &Slider::handleRect)("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamp(float v) const {
    // std::clamp needs its limits in order, so a range running from 10 down to 0 is sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float clamped = Clamp(v);
    if (clamped == value) return;
    SetValueWithoutNotify(clamped);
    // Listeners run last, when the value and the visuals already agree.
    onValueChanged.Invoke(object(), value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A descending range works: 8 between 10 and 0 gives -2 /
    // -10 = 0.2.
    return maxValue == minValue ? 0.f : std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetFromPointer(const PointerEvent& e) {
    auto* ui = object().world().GetSystem<UiSystem>();
    auto* rt = GetComponent<RectTransform>();
    if (!IsInteractable() || !ui || !rt) return;
    auto local = ui->ScreenToLocal(*rt, e.position);
    if (!local) return;
    Rect r = rt->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    // On a rect from -50 to 50, a pointer at -25 gives 0.25; the reversed directions then mirror
    // it to 0.75.
    float t = r.size()[axis] > 0 ? ((*local)[axis] - r.min[axis]) / r.size()[axis] : 0;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
    if (auto* fill = fillRect.Get<RectTransform>()) {
        Vec2 min = fill->anchorMin, max = fill->anchorMax;
        // Reversed fills grow from the far end: t = 0.25 spans 0.75..1. The other axis keeps its
        // anchors.
        min[axis] = reverse ? 1 - t : 0;
        max[axis] = reverse ? 1 : t;
        fill->SetAnchors(min, max);
    }
    if (auto* handle = handleRect.Get<RectTransform>()) {
        Vec2 min = handle->anchorMin, max = handle->anchorMax;
        min[axis] = max[axis] = reverse ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine
