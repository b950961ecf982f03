#pragma once
// A cloud that drifts across the sky on game time and, once it has passed the far edge, comes
// back in from the side it started on at a fresh random height. Far clouds keep lower than near
// ones, so the sky reads as layered.
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

class Cloud : public engine::Component {
public:
    enum class Distance { far = 0, mid = 1, near = 2 };

    Distance distance = Distance::mid;
    float boundry = 0;           // x past which it wraps, both sides
    float verticalRangeMin = 0;  // lowest y of its sprite's bottom after a wrap
    float speedRange = 0;        // units a second
    float currentSpeed = 0;
    engine::Handle<engine::SpriteRenderer> sr;
    bool cloudsMovingLeft = false;

    static void Fields(engine::FieldList<Cloud>& f);
    void Start() override;
    void Update() override;
    void SetSpeed();
    /// Highest y of the centre after a wrap: under the view's top by half the sprite, and by 2
    /// more for far clouds, 1 for mid ones.
    float TopLimit(float halfHeight) const;

private:
    void Wrap(float halfWidth, float halfHeight);
};

template <>
struct engine::EnumNames<Cloud::Distance> {
    using T = Cloud::Distance;
    static constexpr EnumName<T> names[] = {{T::far, "far"}, {T::mid, "mid"}, {T::near, "near"}};
};
