#pragma once
// Base of the joints: this object's Rigidbody held to a connected body, or to the world when
// there is none. Bullet's constraint is built from the poses at the moment both bodies are in
// the physics world (at the next step or query after enabling or a change of connection,
// anchor or axes): that pose is the joint's zero. Disabling either body, or the joint, takes
// the constraint out first, so a body is never freed under a joint.
#include <memory>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    /// The body held to, or nullptr for the world (also when that body was destroyed).
    Rigidbody* connectedBody() const;
    /// nullptr anchors to the world. Rebuilds the joint from the current poses.
    void SetConnectedBody(Rigidbody* body);
    /// Whether the two joined bodies may collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    /// Whether Bullet holds the joint now (both bodies are in the physics world).
    bool isBuilt() const { return constraint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    static void Fields(FieldList<Joint>& f);

    // --- Internal (PhysicsWorld) ----------------------------------------------------------
    /// Builds the constraint when both bodies are in the world; false while waiting.
    bool TryBuild();
    void Unbuild();
    bool Uses(const Rigidbody& body) const;
    virtual void BeforeStep(float /*dt*/) {}
    virtual void AfterStep() {}
    bool pendingBuild = true;

protected:
    struct Frame {
        Vec3 anchor{0};            // local to this object
        Vec3 axis{0, 0, 1};        // primary axis, local
        Vec3 secondaryAxis{0, 1, 0};
    };
    virtual Frame LocalFrame() const = 0;
    /// Sets Bullet's limits from the joint's motions (called after each build).
    virtual void Configure(btGeneric6DofSpring2Constraint& constraint) = 0;
    btGeneric6DofSpring2Constraint* constraint() const { return constraint_.get(); }
    /// Drops the constraint so it is rebuilt from the current poses.
    void MarkForRebuild();
    void WakeBodies() const;

private:
    Rigidbody* OwnBody() const;
    ObjectRef connectedBody_;
    bool enableCollision_ = false;
    bool reportedMissingBody_ = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
