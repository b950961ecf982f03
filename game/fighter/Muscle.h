#pragma once
// The pose drive: every physics step each entry's animated bone angle becomes the target
// rotation of its limb's joint, whose angular drive then pulls the limb there. The joint
// settles at minus the target relative to its parent (engine convention), so a right-facing
// fighter writes -angle and its limbs follow the bones; a left-facing one writes +angle and
// mirrors them. Symmetric pairs swap joints when the other limb leads; a child can subtract
// its parent's target; a strike window with aim assist bends the striking limb towards the
// opponent's head by at most the strike's aimAssistAmount.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/fighter/JointAnimData.h"

class HumanidController;

class Muscle : public engine::Component {
public:
    bool debugAssist = false;
    std::vector<JointAnimData> jointAnimData;
    /// Per lead group name: the right limb of the pair leads.
    std::map<std::string, bool> leadWithRight;
    engine::Handle<HumanidController> controller;

    static void Fields(engine::FieldList<Muscle>& f) { f("debugAssist", &Muscle::debugAssist); }

    /// True without a controller.
    bool FacingRight() const;
    void Start() override;
    void FixedUpdate() override;

    /// The target angle (degrees, unwrapped) that `entry` gives its driven joint now, before
    /// aim assist; exposed for the drive's tests and debug drawing.
    float PlainTarget(const JointAnimData& entry) const;
    /// The joint that `entry` drives now (its own, or its partner's when the other side leads).
    engine::ConfigurableJoint* DrivenJoint(const JointAnimData& entry) const;

private:
    float AimAssisted(const JointAnimData& entry, float v) const;
    /// Development drawing of one assisted step (debugAssist).
    void DrawAssist(engine::Vec3 aimFrom, engine::Vec3 shoulder, engine::Vec3 target, engine::Vec3 limbBase,
                    float connectedDegrees, float targetDegrees) const;
};
