#pragma once
// Base of the four collider shapes. A collider joins the nearest enabled Rigidbody on its
// object or above it as one child of that body's compound shape, keeping its own object,
// name, tag, layer and enabled flag; without a body above it is static. A trigger takes part
// in no collision: it reports overlaps through OnTriggerEnter/Stay/Exit only.
//
// Scale: the world scale of the object (x and y; z only for depth) sizes the shape, and a
// negative scale in the chain mirrors it. A z scale of 0 counts as 1.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;
namespace detail {
struct BulletObject;
struct ScaledPose;
}

/// A world-space axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half sizes
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    /// The point of the box nearest to `point`; `point` itself when inside.
    Vec3 ClosestPoint(const Vec3& point) const { return glm::clamp(point, min(), max()); }
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Switches between solid and trigger; takes effect at the next step or query.
    void SetTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& center);

    /// World bounds as the shape stands now, valid at once after creation or a move.
    Bounds bounds() const;
    /// The body this collider moves with: the nearest enabled Rigidbody at or above its
    /// object, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The point of the shape nearest to `point` (world); `point` itself when inside.
    Vec3 ClosestPoint(const Vec3& point) const;
    /// A ray against this collider alone; `direction` need not be unit. Fills `hit` on a hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;
    /// A number unique in this world, fixed when the collider is first enabled; query results
    /// at equal distance come in this order.
    uint32_t id() const { return id_; }
    /// The physics world this collider is registered with (null while disabled).
    PhysicsWorld* physicsWorld() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<Collider>& f);

    // --- Internal (PhysicsWorld) ----------------------------------------------------------
    /// The Bullet shape for this signed scale, built when the scale or a size changed.
    btCollisionShape* ShapeFor(const Vec3& scale);
    /// The shape last built (null before the first).
    btCollisionShape* shape() const { return shape_.get(); }
    /// The shape's pose and scale in world space (the object's matrix with `center` applied).
    detail::ScaledPose WorldPose() const;
    /// Reports a bad authored value naming the field; shapes add their own sizes.
    virtual void CheckAuthored(ReadContext& ctx) const;

    detail::BulletObject* home = nullptr;  // the Bullet object carrying this collider
    int childIndex = -1;                   // its child in that object's compound
    uint64_t seenChange = ~0ull;           // transform change count last mirrored
    int seenLayer = -1;
    bool shapeDirty = true;                // a size changed since the shape was built
    std::unique_ptr<detail::BulletObject> solo;  // own Bullet object when static or a trigger
    std::vector<uint32_t> ignored;         // ids of colliders this one never collides with

protected:
    /// Builds the Bullet shape for a signed world scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
    /// World bounds of the shape at this pose and signed scale.
    virtual Bounds ShapeBounds(const detail::ScaledPose& pose) const = 0;
    /// Marks the shape for a rebuild at the next step or query.
    void MarkShapeDirty();

private:
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{0};
    uint32_t id_ = 0;
    Vec3 center_{0};
    bool isTrigger_ = false;
};

}  // namespace engine
