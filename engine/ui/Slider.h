#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rect.
// The fill rect's anchors span 0..value and the handle's anchors sit at the value. Setting the
// value from code fires onValueChanged only when the (clamped, rounded) value changes.
#include "engine/scene/Binding.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Direction direction = Direction::LeftToRight;
    ObjectRef fillRect, handleRect;
    UiEvent<float> onValueChanged;
    static void Fields(FieldList<Slider>& f);

    /// Sets the value (clamped, and rounded with wholeNumbers); fires when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 between minValue and maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }
    void OnEnable() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEvent& e);
    void UpdateVisuals();
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr EnumName<Slider::Direction> names[] = {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                            {Slider::Direction::RightToLeft, "RightToLeft"},
                                                            {Slider::Direction::BottomToTop, "BottomToTop"},
                                                            {Slider::Direction::TopToBottom, "TopToBottom"}};
};

}  // namespace engine
