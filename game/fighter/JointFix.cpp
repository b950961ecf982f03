/*
 * Swaps a joint's local pose around a switch-off: OnDisable saves the current pose and puts back
 * the one from Awake, then the next Update restores the saved pose once.
 */
#include "game/fighter/JointFix.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"

void JointFix::Awake() {
    initialLocalRotation = transform().localRotation();
    initialLocalPosition = transform().localPosition();
}

void JointFix::OnDisable() {
    engine::LogInfo("JointFix", object().name);
    // Saved before the reset below, which overwrites it.
    localRotationAtSwitchOff = transform().localRotation();
    localPositionAtSwitchOff = transform().localPosition();
    transform().SetLocalRotation(initialLocalRotation);
    transform().SetLocalPosition(initialLocalPosition);
    hasDisabled = true;
}

void JointFix::Update() {
    if (!hasDisabled) return;
    hasDisabled = false;
    transform().SetLocalRotation(localRotationAtSwitchOff);
    transform().SetLocalPosition(localPositionAtSwitchOff);
}
