#pragma once
// On the main camera: whether parallax layers follow it, and a position it can come back to.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class ParallaxOption : public engine::Component {
public:
    bool moveParallax = true;
    engine::Vec3 storedPosition{0};
    static void Fields(engine::FieldList<ParallaxOption>& f) {
        f("moveParallax", &ParallaxOption::moveParallax)("storedPosition", &ParallaxOption::storedPosition);
    }
    void SavePosition() { storedPosition = transform().position(); }
    void RestorePosition() { transform().SetPosition(storedPosition); }
};
