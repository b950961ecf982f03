#pragma once
// Puts a joint object's local pose back after the object is switched off and on: the pose at
// switch-off returns on the first frame it is on again.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class JointFix : public engine::Component {
public:
    engine::Quat initialLocalRotation{1, 0, 0, 0};
    engine::Vec3 initialLocalPosition{0, 0, 0};
    engine::Quat localRotationAtSwitchOff{1, 0, 0, 0};
    engine::Vec3 localPositionAtSwitchOff{0, 0, 0};
    bool hasDisabled = false;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
};
