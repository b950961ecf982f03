#pragma once
// The physics of one World: a Bullet world stepped once per fixed step, the layer collision
// matrix, pairwise ignores, queries and contact callbacks. Add it with
// `world.AddSystem<PhysicsWorld>(def)` (before the renderer, so interpolation runs first).
//
// Each PhysicsStep(dt): the scene is mirrored into Bullet (moved transforms teleport their
// bodies), joint drives are applied, Bullet takes exactly one step of dt (stepSimulation(dt,
// 0, dt): no sub-steps, so per-frame forces act for exactly this step and are cleared after
// it), poses are written back to the transforms, then the step's contacts are dispatched per
// collider pair as Enter, Stay (every step) and Exit (also when a pair vanishes because a
// collider was disabled, a body removed, an object destroyed or the pair ignored).
//
// Layers are the 32 of engine::Layers. All layers collide until a pair is ignored.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/scene/World.h"

class btCollisionShape;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
namespace detail {
struct BulletObject;
struct BulletScene;
class ContactTracker;
}

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };
template <> struct EnumNames<QueryTriggers> {
    static constexpr EnumName<QueryTriggers> names[] = {{QueryTriggers::Ignore, "Ignore"},
                                                        {QueryTriggers::Collide, "Collide"}};
};

struct RaycastHit {
    Collider* collider = nullptr;  // valid until that collider is destroyed
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;  // metres from the ray's origin
    Rigidbody* rigidbody() const;
};

/// Two layers authored as names or numbers: ["Physics 1", "Physics 2"].
struct LayerPair {
    int a = 0, b = 0;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return Json::array({a, b}); }
};

struct PhysicsWorldDef {
    Vec3 gravity{0, -9.81f, 0};  // m/s²
    int solverIterations = physics_config::kSolverIterations;  // >= 1
    std::vector<LayerPair> ignoreLayerCollisions;
    static void Fields(FieldList<PhysicsWorldDef>& f);
};

class PhysicsWorld : public System {
public:
    /// A bad def (non-finite gravity, fewer than one iteration) is logged and replaced by the
    /// defaults.
    explicit PhysicsWorld(const PhysicsWorldDef& def = {});
    ~PhysicsWorld() override;

    // --- Settings ---------------------------------------------------------------------------
    Vec3 gravity() const { return gravity_; }
    /// Takes effect for every body using gravity at the next step.
    void SetGravity(const Vec3& metresPerSecondSquared);
    /// Stops (or restarts) collisions between every collider on layer a and every one on b,
    /// including pairs already touching: they get their Exit after the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The same for one pair of colliders; kept while either is disabled and enabled again.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // --- Queries (see the scene as it is now, moved transforms included) --------------------
    // Results come by distance from the query's origin or centre, then by collider id.
    // Distances are to the hit point for rays, to the collider's world centre for overlaps.

    /// The nearest hit along `direction` within `maxDistance` (kUnlimited: no limit).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every hit, nearest first, into `results`; returns how many were written.
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                   float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Ignore);
    /// Colliders overlapping the sphere, into `results`; returns how many were written.
    int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Colliders overlapping the box (half extents, world rotation), into `results`.
    int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::span<Collider*> results,
                   uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Whether anything overlaps the sphere or box.
    bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore);

    // --- System -------------------------------------------------------------------------------
    void PhysicsStep(float fixedDt) override;
    /// Blends interpolated bodies between their last two steps for this frame's picture.
    void Render() override;

    // --- Internal (components of this module) ------------------------------------------------
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// The collision rule for two colliders, evaluated at every step.
    bool ShouldCollide(const Collider& a, const Collider& b) const;
    uint32_t NextColliderId() { return ++lastColliderId_; }
    /// Mirrors the scene into Bullet: homes, shapes, moved transforms, pending joints.
    void Sync();
    detail::BulletScene& scene() { return *scene_; }
    /// Adds or removes a Bullet object at once (for kinematic switches and rebuilds).
    void Rebuild(detail::BulletObject& object);

private:
    void RefreshCollider(Collider& collider);
    void MoveHome(Collider& collider, detail::BulletObject* home);
    void TeleportBody(Rigidbody& body);
    /// Puts every trigger that follows a body where its body is.
    void FollowBodies();
    void PrepareStep(float dt);
    /// Sync, then fresh bounds in Bullet's broadphase (a step leaves them one step behind).
    void PrepareQuery();
    void WriteBack();
    void ForgetPairsOnLayer(int layer);
    int Overlap(const btCollisionShape& shape, const Vec3& center, const Quat& rotation,
                std::span<Collider*> results, uint32_t layerMask, QueryTriggers triggers);

    std::unique_ptr<detail::BulletScene> scene_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<std::pair<int, Rigidbody*>> writeOrder_;  // scratch: (depth, body)
    std::vector<RaycastHit> rayScratch_;
    std::vector<Collider*> overlapScratch_;
    std::array<uint32_t, 32> layerCollides_{};  // bit b of entry a: layers a and b collide
    Vec3 gravity_{0};
    uint32_t lastColliderId_ = 0;
    bool rehomeAll_ = false;
    bool aabbsStale_ = true;
};

}  // namespace engine
