#pragma once
// Softens a limb's joint while the limb touches something, so an arm pressed to a wall or a
// head leaning on the enemy gives way instead of pushing like a rod: the drive spring tweens
// to 0 over weaknessTime while any contact lasts and back to the limb's initial spring over
// half of it when the last one ends. Both tweens run on the unscaled clock, so slow motion
// does not hold a limb soft for longer. A knocked-out fighter or a limp limb is left alone.
//
// The contacts are kept as collider pairs rather than a bare count, so a contact that ends
// after its collider was destroyed (its tag unreadable) still leaves the count exact, and a
// contact with a "noWeakner" collider is left out on its end as on its start. A contact seen
// staying that was never seen beginning (it began before the component started, or before a
// round reset) is counted then, as if it had just begun.
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"

class HumanidController;

class SpringWeakner : public engine::Component {
public:
    engine::Handle<HumanidController> controller;
    engine::Handle<engine::ConfigurableJoint> hinge;
    float weaknessTime = 0.75f;  // seconds to soften to 0; restoring takes half
    engine::TweenHandle weaknessTween;
    engine::TweenHandle strengthenTween;
    int limbDataIndex = 0;  // the limb's Rbs value
    int collisionCount = 0;

    static void Fields(engine::FieldList<SpringWeakner>& f);

    /// Writes the limb's drive spring through its fighter while the limb's drive is on.
    void SetHingeSpring(float x);
    /// Round set-up: no contacts, no tweens.
    void Reset();

    void Awake() override;
    /// Finds the fighter and the limb's index; a limb that is no fighter limb switches the
    /// component off with a log line.
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    using Pair = std::pair<engine::Handle<engine::Collider>, engine::Handle<engine::Collider>>;
    std::vector<Pair> touching_;

    static bool Counts(const engine::Collision& collision);
    static Pair PairOf(const engine::Collision& collision);
    /// Counts the contact when it is new; softens when it is the only one.
    void Touch(const engine::Collision& collision);
    /// False while the fighter is knocked out or this limb is limp.
    bool MayChange() const;
    void KillTweens();
    void Soften();
    void Strengthen();
    engine::TweenHandle TweenSpringTo(float spring, float seconds);
};
