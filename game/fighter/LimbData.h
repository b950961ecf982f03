#pragma once
// A limb's drive record. While useSpring is false the limb is limp: drive writes are parked in
// the unused values and come back when the drive is switched on again. A limb without joint
// (the root, or one the rig lacks) keeps its writes parked for good.
#include <string>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/physics/ConfigurableJoint.h"

struct LimbData {
    std::string name;
    float initialSpring = 0;
    float initialDamper = 0;
    bool useSpring = false;
    float unusedSpringValue = 0;
    float unusedDamperValue = 0;
    engine::Handle<engine::ConfigurableJoint> cj;

    explicit LimbData(std::string limbName) : name(std::move(limbName)) {}
    LimbData(std::string limbName, float spring, float damper, engine::ConfigurableJoint* joint)
        : name(std::move(limbName)),
          initialSpring(spring),
          initialDamper(damper),
          useSpring(true),
          unusedSpringValue(spring),
          unusedDamperValue(damper),
          cj(joint) {}
};
