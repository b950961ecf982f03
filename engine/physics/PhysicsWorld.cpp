/*
 * Mirrors the scene's bodies, colliders and joints into a Bullet world, steps it, writes the poses
 * back and answers ray and overlap queries. Steps and queries begin with Sync, which finds what
 * game code has moved by comparing transform change counts and then rebuilds whatever is marked
 * dirty. WriteBack and Render store the bodies' new counts after their own writes, so that these
 * are not taken for teleports. Components are held by address and must be removed before they are
 * destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletObject.h"
#include "engine/physics/detail/BulletScene.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Pose.h"
#include "engine/physics/detail/Queries.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace engine {

using detail::BulletObject;

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

void LayerPair::Read(const Json& j, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected a pair of layers [\"A\", \"B\"]");
    PathStep first(ctx, "0");
    a = Layers::Read(j[0], ctx);
    // Moves the reported path on to the second element, so a failure there is not blamed on the
    // first.
    ctx.Pop();
    ctx.Push("1");
    b = Layers::Read(j[1], ctx);
}

void PhysicsWorldDef::Fields(FieldList<PhysicsWorldDef>& f) {
    f("gravity", &PhysicsWorldDef::gravity)("solverIterations", &PhysicsWorldDef::solverIterations)(
        "ignoreLayerCollisions", &PhysicsWorldDef::ignoreLayerCollisions);
}

namespace {
bool Usable(const PhysicsWorldDef& d) {
    return std::isfinite(d.gravity.x) && std::isfinite(d.gravity.y) && std::isfinite(d.gravity.z) &&
           d.solverIterations >= 1;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

// Leaves scale out, as a Bullet body has none; what remains relative to this matrix carries the
// scale into the shapes.
glm::mat4 BodyMatrix(const Transform& t) { return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()); }

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// A body with no collider still needs a shape for Bullet's broadphase; it meets nothing, since
// the filter finds no collider on it.
btSphereShape& Placeholder() {
    // Shared by all empty compounds, which do not own their child shapes.
    static btSphereShape sphere(0.001f);
    return sphere;
}
}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& given)
    : scene_(std::make_unique<detail::BulletScene>(*this)), contacts_(std::make_unique<detail::ContactTracker>()) {
    PhysicsWorldDef def = given;
    // One bad value replaces the whole definition, ignored layer pairs included.
    if (!Usable(def)) {
        LogError("Physics", "PhysicsWorldDef: gravity must be finite and solverIterations >= 1; using the defaults");
        def = PhysicsWorldDef{};
    }
    layerCollides_.fill(kAllLayers);
    for (const LayerPair& p : def.ignoreLayerCollisions) IgnoreLayerCollision(p.a, p.b, true);
    scene_->world.getSolverInfo().m_numIterations = def.solverIterations;
    // Bullet then refreshes the boxes of active objects only, so code here that moves an object
    // calls updateSingleAabb itself.
    scene_->world.setForceUpdateAllAabbs(false);
    SetGravity(def.gravity);
}

PhysicsWorld::~PhysicsWorld() {
    // Constraints go before the bodies they tie together. The Bullet objects belong to the
    // components, so they are taken out here but not freed.
    for (Joint* j : joints_) j->Unbuild();
    for (Rigidbody* b : bodies_)
        if (b->bullet().inWorld) scene_->world.removeRigidBody(b->bullet().rigid.get());
    for (Collider* c : colliders_)
        if (c->solo && c->solo->inWorld) scene_->world.removeRigidBody(c->solo->rigid.get());
}

// --- Settings ---------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    scene_->world.setGravity(detail::ToBt(g));
    // Bullet's setGravity also overwrites the gravity of bodies already in the world, so the
    // bodies' own settings are applied again after it.
    for (Rigidbody* b : bodies_) b->ApplySettings();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        LogError("Physics", "IgnoreLayerCollision: layers are 0..31, got ", a, " and ", b, "; ignored");
        return;
    }
    // The table is kept symmetric because ShouldCollide reads one row only: ignoring layers 2 and
    // 5 clears bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int row, int bit) {
        if (ignore) layerCollides_[static_cast<size_t>(row)] &= ~(1u << bit);
        else layerCollides_[static_cast<size_t>(row)] |= 1u << bit;
    };
    set(a, b);
    set(b, a);
    // Pairs Bullet already holds were admitted under the old rule and would go on colliding.
    ForgetPairsOnLayer(a);
    if (b != a) ForgetPairsOnLayer(b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !((layerCollides_[static_cast<size_t>(a)] >> b) & 1u);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The ignore lists store ids, and 0 stands for a collider that has none yet, so it could not
    // be told from another such collider.
    if (a.id() == 0 || b.id() == 0) {
        LogError("Physics", "IgnoreCollision: both colliders must have been enabled once (", a.object().Path(), ", ",
                 b.object().Path(), "); ignored");
        return;
    }
    // Recorded on both sides, so that a lookup needs to search just one list. The test before
    // push_back keeps duplicates out, which lets a single erase undo it.
    auto apply = [&](Collider& self, const Collider& other) {
        auto it = std::find(self.ignored.begin(), self.ignored.end(), other.id());
        if (ignore && it == self.ignored.end()) self.ignored.push_back(other.id());
        if (!ignore && it != self.ignored.end()) self.ignored.erase(it);
        if (self.home && self.home->inWorld) scene_->ForgetPairs(*self.home->rigid);
    };
    apply(a, b);
    apply(b, a);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return std::find(a.ignored.begin(), a.ignored.end(), b.id()) != a.ignored.end();
}

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    // Covers parts of one compound and also a trigger against the body it follows, since its solo
    // object names that body. Static homes have a null body and go on to the layer test.
    if (a.home && b.home && a.home->body && a.home->body == b.home->body) return false;
    int la = a.object().layer, lb = b.object().layer;
    if (!ValidLayer(la) || !ValidLayer(lb) || !((layerCollides_[static_cast<size_t>(la)] >> lb) & 1u)) return false;
    return std::find(a.ignored.begin(), a.ignored.end(), b.id()) == a.ignored.end();
}

void PhysicsWorld::ForgetPairsOnLayer(int layer) {
    for (Collider* c : colliders_)
        if (c->home && c->home->inWorld && c->object().layer == layer) scene_->ForgetPairs(*c->home->rigid);
}

// --- Registration -----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& body) {
    bodies_.push_back(&body);
    // A count the transform is not expected to have, so the next Sync copies its pose into Bullet.
    body.seenChange = ~0ull;
    body.bullet().dirty = true;
    // Colliders that stood alone may now belong to this body, which their own change counts would
    // not show.
    rehomeAll_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Joints first: Bullet must never keep a constraint on a body that may be freed next.
    for (Joint* j : joints_)
        if (j->Uses(body)) {
            j->Unbuild();
            j->pendingBuild = true;
        }
    BulletObject& o = body.bullet();
    if (o.inWorld) scene_->world.removeRigidBody(o.rigid.get());
    o.inWorld = false;
    // Detached directly instead of through MoveHome, as the whole list goes at once. rehomeAll_
    // makes the next Sync find them a new home.
    for (Collider* c : o.colliders) {
        c->home = nullptr;
        c->childIndex = -1;
    }
    o.colliders.clear();
    o.poses.clear();
    o.dirty = true;
    // Triggers that followed this body must drop the pointer, which FollowBodies would otherwise
    // go through after the body is gone.
    for (Collider* c : colliders_)
        if (c->solo && c->solo->body == &body) c->solo->body = nullptr;
    std::erase(bodies_, &body);
    rehomeAll_ = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    colliders_.push_back(&collider);
    collider.seenChange = ~0ull;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // Its home may be its own solo object, so it has to leave that before the object is destroyed.
    MoveHome(collider, nullptr);
    if (collider.solo) {
        if (collider.solo->inWorld) scene_->world.removeRigidBody(collider.solo->rigid.get());
        collider.solo.reset();
    }
    std::erase(colliders_, &collider);
}

void PhysicsWorld::AddJoint(Joint& joint) { joints_.push_back(&joint); }

// Joint::OnDisable has already taken the constraint out when it calls this.
void PhysicsWorld::RemoveJoint(Joint& joint) { std::erase(joints_, &joint); }

// --- Mirroring the scene into Bullet ----------------------------------------------------------

void PhysicsWorld::MoveHome(Collider& c, BulletObject* home) {
    // The colliders and poses arrays run in parallel, and childIndex is the position in both.
    // Taking out index 1 of three therefore moves the former index 2 down to 1. Both the old and
    // the new home are marked dirty, because their compounds no longer match the lists.
    if (c.home == home) return;
    if (BulletObject* old = c.home) {
        auto index = static_cast<size_t>(c.childIndex);
        old->colliders.erase(old->colliders.begin() + static_cast<long>(index));
        old->poses.erase(old->poses.begin() + static_cast<long>(index));
        for (size_t i = index; i < old->colliders.size(); ++i) old->colliders[i]->childIndex = static_cast<int>(i);
        old->dirty = true;
    }
    c.home = home;
    c.childIndex = -1;
    if (home) {
        home->colliders.push_back(&c);
        // Holds the slot until RefreshCollider stores the real pose.
        home->poses.push_back(btTransform::getIdentity());
        c.childIndex = static_cast<int>(home->colliders.size()) - 1;
        home->dirty = true;
    }
}

// Chooses where the collider lives: a solid one with a body joins that body's compound, and the
// others get a Bullet object of their own, static or trigger. Then it works out the pose relative
// to that home and the scale for the shape.
void PhysicsWorld::RefreshCollider(Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    BulletObject* home = nullptr;
    if (body && !c.isTrigger()) {
        // A solo object from earlier stays allocated but empty; MoveHome marks it dirty, and
        // Rebuild then takes it out of the Bullet world.
        home = &body->bullet();
    } else {
        auto kind = c.isTrigger() ? BulletObject::Kind::Trigger : BulletObject::Kind::Static;
        // Rebuild derives the collision flags from the kind and the body, so a change in either
        // calls for a fresh object.
        if (c.solo && (c.solo->kind != kind || c.solo->body != body)) {
            if (c.home == c.solo.get()) MoveHome(c, nullptr);
            if (c.solo->inWorld) scene_->world.removeRigidBody(c.solo->rigid.get());
            c.solo.reset();
        }
        if (!c.solo) {
            c.solo = std::make_unique<BulletObject>(kind);
            c.solo->body = body;
        }
        home = c.solo.get();
    }
    MoveHome(c, home);
    glm::mat4 world = glm::translate(c.transform().localToWorldMatrix(), c.center());
    detail::ScaledPose pose = detail::Decompose(body ? glm::inverse(BodyMatrix(body->transform())) * world : world);
    c.ShapeFor(pose.scale);
    if (home->kind == BulletObject::Kind::Body) {
        home->poses[static_cast<size_t>(c.childIndex)] = pose.pose;
        // A dirty home gets its compound from poses in Rebuild, so only a clean one is patched in
        // place.
        if (!home->dirty) {
            home->compound->updateChildTransform(c.childIndex, pose.pose, true);
            if (home->inWorld) scene_->world.updateSingleAabb(home->rigid.get());
        }
    } else if (body) {
        home->offset = pose.pose;  // a trigger follows its body (FollowBodies)
    } else {
        home->rigid->setWorldTransform(pose.pose);
        home->rigid->setInterpolationWorldTransform(pose.pose);
        if (home->inWorld) scene_->world.updateSingleAabb(home->rigid.get());
    }
    c.seenChange = c.transform().changeCount();
    aabbsStale_ = true;
}

// Makes a new compound from the object's lists and puts the object back into the world if it
// should be there. It is taken out first because Bullet's broadphase entry was made from the old
// shape.
void PhysicsWorld::Rebuild(BulletObject& o) {
    btDiscreteDynamicsWorld& w = scene_->world;
    if (o.inWorld) w.removeRigidBody(o.rigid.get());
    o.inWorld = false;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(o.colliders.size()));
    for (size_t i = 0; i < o.colliders.size(); ++i) {
        // Children are added in list order, which is what lets childIndex address them in
        // updateChildTransform.
        compound->addChildShape(o.poses[i], o.colliders[i]->shape());
        o.colliders[i]->childIndex = static_cast<int>(i);
    }
    if (o.colliders.empty()) compound->addChildShape(btTransform::getIdentity(), &Placeholder());
    // The rigid body is pointed at the new compound before the move below frees the old one.
    o.rigid->setCollisionShape(compound.get());
    o.compound = std::move(compound);
    o.dirty = false;
    btRigidBody& rb = *o.rigid;
    switch (o.kind) {
        case BulletObject::Kind::Body:
            // Comes before addRigidBody, which picks the collision group from the body's static
            // and kinematic flags.
            o.body->ApplySettings();
            // Leaves inWorld false with dirty already cleared; AddBody sets dirty again.
            if (!o.body->isActiveAndEnabled()) return;
            w.addRigidBody(&rb);
            break;
        case BulletObject::Kind::Static:
            if (o.colliders.empty()) return;
            w.addRigidBody(&rb);
            break;
        case BulletObject::Kind::Trigger: {
            if (o.colliders.empty()) return;
            // A trigger that follows a body is moved by FollowBodies, so it is kinematic; one
            // without a body counts as static.
            int moving = o.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            rb.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | moving);
            // A sleeping trigger could miss overlaps, so this one is kept awake.
            if (o.body) rb.forceActivationState(DISABLE_DEACTIVATION);
            // The default group, so triggers also meet static and kinematic colliders.
            w.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            break;
        }
    }
    o.inWorld = true;
    aabbsStale_ = true;
}

// Carries a pose set by game code into Bullet. The velocity is left as it was, and the body is
// woken so that it reacts at its new place.
void PhysicsWorld::TeleportBody(Rigidbody& body) {
    Transform& t = body.transform();
    btTransform pose = detail::ToBt(t.position(), t.rotation());
    btRigidBody& rb = *body.bullet().rigid;
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.activate(true);
    if (body.bullet().inWorld) scene_->world.updateSingleAabb(&rb);
    // Both ends of the interpolation get the new pose, or Render would sweep the body across the
    // jump.
    body.previousPose = body.currentPose = detail::ToMatrix(pose);
    body.seenChange = t.changeCount();
    aabbsStale_ = true;
}

void PhysicsWorld::FollowBodies() {
    for (Collider* c : colliders_) {
        BulletObject* solo = c->solo.get();
        if (!solo || !solo->inWorld || !solo->body) continue;
        // The offset is the trigger's pose in the body's frame, so the product is its world pose.
        btTransform pose = solo->body->bullet().rigid->getWorldTransform() * solo->offset;
        solo->rigid->setWorldTransform(pose);
        scene_->world.updateSingleAabb(solo->rigid.get());
    }
}

// The order matters. Colliders come first, since choosing homes and shapes marks objects dirty;
// moved bodies then get their poses, and dirty objects are rebuilt and enter the world. Joints
// follow, because TryBuild needs both bodies in the world at their current poses. Triggers come
// last, once the bodies they follow are in place.
void PhysicsWorld::Sync() {
    for (Collider* c : colliders_)
        if (rehomeAll_ || c->seenChange != c->transform().changeCount()) RefreshCollider(*c);
    rehomeAll_ = false;
    for (Rigidbody* b : bodies_)
        if (b->seenChange != b->transform().changeCount()) TeleportBody(*b);
    for (Rigidbody* b : bodies_)
        if (b->bullet().dirty) Rebuild(b->bullet());
    for (Collider* c : colliders_)
        if (c->solo && c->solo->dirty) Rebuild(*c->solo);
    for (Joint* j : joints_)
        if (j->pendingBuild) j->TryBuild();
    for (Collider* c : colliders_) {
        int layer = c->object().layer;
        if (layer == c->seenLayer) continue;
        // A layer changed by game code: the pair rules must be checked afresh.
        if (c->home && c->home->inWorld) scene_->ForgetPairs(*c->home->rigid);
        c->seenLayer = layer;
    }
    FollowBodies();
}

// --- Stepping ---------------------------------------------------------------------------------

void PhysicsWorld::PrepareStep(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->bullet().inWorld) continue;
        btRigidBody& rb = *b->bullet().rigid;
        if (b->isKinematic() && b->hasMoveTarget) {
            // Bullet derives the kinematic velocity from this move, so the body pushes what it meets.
            btTransform t = rb.getWorldTransform();
            // Replaces the position only; the rotation stays as it was. The target is used up by
            // one step.
            t.setOrigin(detail::ToBt(b->moveTarget));
            rb.setWorldTransform(t);
            b->hasMoveTarget = false;
        }
        if (!b->isKinematic()) b->ApplyDrag(dt);
        // Taken after drag but before the solver, whose impulses will change the velocity.
        b->velocityBeforeStep = detail::ToGlm(rb.getLinearVelocity());
    }
    for (Joint* j : joints_) j->BeforeStep(dt);
    // Repeated after Sync's call because the loop above may have moved kinematic bodies.
    FollowBodies();
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    // Sleeping bodies have not moved, so their transforms are left alone.
    for (Rigidbody* b : bodies_)
        if (b->bullet().inWorld && b->bullet().rigid->isActive()) writeOrder_.push_back({Depth(b->transform()), b});
    // Parents first: a child's world pose is only right once its parent's is.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : writeOrder_) {
        const btTransform& pose = b->bullet().rigid->getWorldTransform();
        b->transform().SetPositionAndRotation(detail::ToGlm(pose.getOrigin()), detail::ToGlm(pose.getRotation()));
        // Shifts the window Render blends across: the last step's pose becomes the start and this
        // step's the end.
        if (b->interpolation() == RigidbodyInterpolation::Interpolate) {
            b->previousPose = b->currentPose;
            b->currentPose = detail::ToMatrix(pose);
        }
    }
    // Read once all poses are written, so that no write in the loop above looks like a teleport to
    // the next Sync.
    for (auto& [depth, b] : writeOrder_) b->seenChange = b->transform().changeCount();
    // These moved along with their body, so their pose relative to it is unchanged and needs no
    // refresh.
    for (Collider* c : colliders_)
        if (c->home && c->home->body) c->seenChange = c->transform().changeCount();
}

void PhysicsWorld::PhysicsStep(float fixedDt) {
    Sync();
    PrepareStep(fixedDt);
    // With zero substeps Bullet advances by exactly fixedDt in one go, without its own time
    // accumulator or interpolation.
    scene_->world.stepSimulation(fixedDt, 0, fixedDt);
    // Runs before WriteBack, so that any correction a joint makes to its bodies reaches the
    // transforms in the same step.
    for (Joint* j : joints_) j->AfterStep();
    WriteBack();
    aabbsStale_ = true;
    // Contacts come after WriteBack, when the transforms already hold the new poses.
    contacts_->Collect(scene_->dispatcher);
    contacts_->Dispatch();
}

// Shows interpolated bodies between their last two stepped poses, so what is seen trails the
// simulation by up to one step. Just the transforms change; Bullet keeps the stepped pose.
void PhysicsWorld::Render() {
    if (!World::HasCurrent()) return;
    const TimeState& t = World::Current().time();
    // With a step of 0.02, fixedTime 1.00 and time 1.005, alpha is 0.25: a quarter of the way from
    // the previous pose to the current one. Without a step length the current pose is shown.
    float alpha = t.fixedDeltaTime > 0 ? std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.f, 1.f) : 1.f;
    for (Rigidbody* b : bodies_) {
        if (b->interpolation() != RigidbodyInterpolation::Interpolate || b->isKinematic() || !b->bullet().inWorld) continue;
        Vec3 p = glm::mix(Vec3(b->previousPose[3]), Vec3(b->currentPose[3]), alpha);
        Quat q = glm::slerp(glm::quat_cast(b->previousPose), glm::quat_cast(b->currentPose), alpha);
        b->transform().SetPositionAndRotation(p, q);
        // Without this the next Sync would teleport the body to its blended pose.
        b->seenChange = b->transform().changeCount();
    }
}

// --- Queries ----------------------------------------------------------------------------------

void PhysicsWorld::PrepareQuery() {
    // Brings in whatever game code changed since the last step, so a query sees the scene as it is
    // now.
    Sync();
    if (aabbsStale_) scene_->world.updateAabbs();
    aabbsStale_ = false;
}

namespace {
detail::QueryFilter Filter(uint32_t mask, QueryTriggers triggers) { return {mask, triggers == QueryTriggers::Collide}; }

// Sorts everything found before cutting, so the results that fit are those with the smallest keys.
// The return value is the number written, not the number found: five hits with room for three give
// 3.
template <class T, class Key>
int SortInto(std::vector<T>& found, std::span<T> results, Key key) {
    std::sort(found.begin(), found.end(), [&](const T& x, const T& y) {
        auto kx = key(x), ky = key(y);
        return kx < ky;
    });
    size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
    return RaycastAll(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask, triggers) > 0;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                             float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(length > 0) || !(maxDistance > 0) || results.empty()) return 0;
    PrepareQuery();
    // An infinite distance would put the end point at infinity, so it is cut to a finite length.
    float reach = std::min(maxDistance, physics_config::kUnlimitedRayLength);
    // The direction's length does not affect the reach: (0, 2, 0) with a distance of 5 ends 5
    // above the origin.
    btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + direction / length * reach);
    rayScratch_.clear();
    detail::RayCollector collector(from, to, Filter(layerMask, triggers), results.size() > 1, rayScratch_);
    scene_->world.rayTest(from, to, collector);
    // The id breaks ties, so hits at equal distance come out in a fixed order.
    return SortInto(rayScratch_, results, [](const RaycastHit& h) { return std::pair(h.distance, h.collider->id()); });
}

int PhysicsWorld::Overlap(const btCollisionShape& shape, const Vec3& center, const Quat& rotation,
                          std::span<Collider*> results, uint32_t layerMask, QueryTriggers triggers) {
    PrepareQuery();
    // A temporary object that is tested against the world without being added to it.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(detail::ToBt(center, rotation));
    overlapScratch_.clear();
    detail::OverlapCollector collector(probe, Filter(layerMask, triggers), overlapScratch_);
    scene_->world.contactTest(&probe, collector);
    // Ordered by the distance to the collider's centre, not its surface: a large box centred 5
    // away comes after a small sphere centred 1 away, even if the box covers the query point.
    return SortInto(overlapScratch_, results, [&](Collider* c) {
        return std::pair(glm::length(detail::ToGlm(c->WorldPose().pose.getOrigin()) - center), c->id());
    });
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                                QueryTriggers triggers) {
    if (!(radius > 0) || results.empty()) return 0;
    btSphereShape sphere(radius);
    return Overlap(sphere, center, Quat(1, 0, 0, 0), results, layerMask, triggers);
}

int PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                             std::span<Collider*> results, uint32_t layerMask, QueryTriggers triggers) {
    if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0) || results.empty()) return 0;
    btBoxShape box(detail::ToBt(halfExtents));
    return Overlap(box, center, rotation, results, layerMask, triggers);
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    Collider* any = nullptr;
    // One slot is enough, as the count is capped at the span's size and so is 0 or 1.
    return OverlapSphere(center, radius, std::span<Collider*>(&any, 1), layerMask, triggers) > 0;
}

bool PhysicsWorld::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
                            QueryTriggers triggers) {
    Collider* any = nullptr;
    return OverlapBox(center, halfExtents, rotation, std::span<Collider*>(&any, 1), layerMask, triggers) > 0;
}

}  // namespace engine
