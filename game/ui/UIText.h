#pragma once
// Tints a text to the loaded arena's colour scheme: its hue turns by the arena's UI hue shift
// (degrees) from the colours it had when it was created, and so does its outline's.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class UIText : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    /// Hue = initial hue − hueShift / 360, wrapped into [0, 1); saturation and value kept. A
    /// transparent text ends opaque (an alpha of 0 is not put back).
    void DoHueShift(float hueShift);

private:
    engine::Color initialColor_, initialOutlineColor_;
};
