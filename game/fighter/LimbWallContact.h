#pragma once
// What the wall sound and the two dust kickers share: the limb's body and fighter, and the
// test that a contact is a wall hit worth reacting to (it begins against a collider tagged
// "Wall" — arena walls and floors — while the fighter's root is dynamic, so a fighter walked
// to its spawn on a kinematic root makes no noise). The hit's speed is |vx| + |vy| of the
// limb's velocity into the struck collider as the step began (the contact's relative
// velocity), in m/s.
#include <optional>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace engine {
struct Collision;
class Template;
class Object;
}  // namespace engine
class ControllerBase;

class LimbWallContact : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<ControllerBase> hc;

    /// The limb's body, taken on first use.
    engine::Rigidbody* Rb();
    void Awake() override;

    /// The hit's speed when `collision` is a wall hit, else none.
    std::optional<float> WallHitSpeed(const engine::Collision& collision);

    /// Normals from the physics are a few units in the last place off an axis; this tells a
    /// wall or floor face (component within 1e-4 of `sign`) from a slope.
    static bool IsAxis(float normalComponent, float sign);
    /// The template created unrotated under the game's particles parent, at the point of the
    /// struck collider's bounds nearest to this limb; null when the collider is gone.
    engine::Object* SpawnDust(const engine::Template& dust, const engine::Collision& collision);
};
