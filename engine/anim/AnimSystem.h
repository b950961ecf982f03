#pragma once
// The animation phase of a World: every enabled Animator advances on scaled time, in the
// order they were first enabled, then every enabled IKLimb2D solves. Components join the
// system of their object's world when enabled; a world without animators has none.
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/World.h"

namespace engine {

class Animator;
class IKLimb2D;

class AnimSystem : public System {
public:
    /// The world's animation system, added to the world on first use. Use this, never
    /// World::AddSystem, so a world has one.
    static AnimSystem& Of(World& world);
    /// Joins the animation phase (again after a disable); joining twice changes nothing.
    void Add(Animator& animator);
    void Add(IKLimb2D& limb);
    /// Advances the animators by `dt` scaled seconds (none at 0, as when paused), then solves IK.
    void AnimationUpdate(float dt) override;

private:
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<IKLimb2D>> limbs_;
};

/// Registers Animator, Bone2D and IKLimb2D with the TypeRegistry, each checking its authored
/// fields when read. Call once at start-up (again is harmless).
void RegisterAnimTypes();

}  // namespace engine
