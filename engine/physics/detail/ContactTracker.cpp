/*
 * Turns Bullet's contact points into Enter, Stay and Exit events per collider pair. Collect writes
 * one entry per pair to current_, sorted by key; Dispatch walks it alongside the equally sorted
 * previous_ and then swaps the two. Collect must therefore run once before each Dispatch. Deliver
 * builds both sides' views of a pair and sends each to the components on the collider's object and
 * on its body's object.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

// Null once the collider is gone, since only a handle is kept.
Object* Collision::gameObject() const {
    Collider* c = collider.Get();
    return c ? &c->object() : nullptr;
}

namespace detail {
namespace {

// Colliders without a body count as standing still.
Vec3 VelocityBeforeStep(const Collider& c) {
    return c.home && c.home->body ? c.home->body->velocityBeforeStep : Vec3(0);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current_.clear();
    // One entry per manifold point; entries of the same pair are merged after sorting.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        BulletObject* o0 = BulletObject::Of(manifold->getBody0());
        BulletObject* o1 = BulletObject::Of(manifold->getBody1());
        if (!o0 || !o1) continue;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            Collider* c0 = o0->ColliderAt(p.m_index0);
            Collider* c1 = o1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet may list the two bodies in either order, so the lower id is made side a to
            // give the pair the same key at every step.
            bool swap = c1->id() < c0->id();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // Bullet's normal points out of body 1 towards body 0; impulses push body 0 along it.
            float sign = swap ? -1.f : 1.f;
            Pair pair;
            // Ids 2 and 5 give (2 << 32) | 5, so sorting by key orders by a's id, then b's. Ids
            // must fit in 32 bits or keys would clash.
            pair.key = (static_cast<uint64_t>(a->id()) << 32) | b->id();
            pair.a = a;
            pair.b = b;
            pair.trigger = a->isTrigger() || b->isTrigger();
            Collision& c = pair.seenByA;
            c.contactCount = 1;
            c.contacts[0].point = ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            c.contacts[0].normal = ToGlm(p.m_normalWorldOnB) * sign;
            c.contacts[0].separation = p.getDistance();
            c.impulse = pair.trigger ? Vec3(0) : ToGlm(p.m_normalWorldOnB * p.getAppliedImpulse()) * sign;
            // Velocity of b relative to a, taken from before the step because the solver has
            // already changed the current ones.
            c.relativeVelocity = VelocityBeforeStep(*b) - VelocityBeforeStep(*a);
            current_.push_back(pair);
        }
    }
    // Merging needs equal keys side by side; the stable sort also keeps a pair's points in
    // manifold order.
    std::stable_sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    size_t out = 0;
    // Compacts in place: out never passes i, so no unread entry is overwritten. Keys 4, 4, 9 end
    // as two entries, the first holding both points.
    for (size_t i = 0; i < current_.size(); ++i) {
        if (out > 0 && current_[out - 1].key == current_[i].key) {
            Collision& into = current_[out - 1].seenByA;
            // Every point adds its impulse, even those past kMaxContactPoints whose position is
            // dropped.
            into.impulse += current_[i].seenByA.impulse;
            if (into.contactCount < physics_config::kMaxContactPoints)
                into.contacts[static_cast<size_t>(into.contactCount++)] = current_[i].seenByA.contacts[0];
        } else {
            current_[out++] = current_[i];
        }
    }
    current_.resize(out);
}

void ContactTracker::Dispatch() {
    size_t i = 0, j = 0;
    // Merge walk over two sorted lists. With current keys 3, 7 and previous keys 3, 5, key 3 gets
    // Stay, 5 gets Exit and 7 gets Enter.
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
            Deliver(current_[i++], Phase::Enter);
        } else if (i == current_.size() || previous_[j].key < current_[i].key) {
            // Exit works on a copy of the last known contact; its points and impulse are cleared,
            // but relativeVelocity remains from that earlier step.
            Pair gone = previous_[j++];
            gone.seenByA.contactCount = 0;
            gone.seenByA.impulse = Vec3(0);
            Deliver(gone, Phase::Exit);
        } else {
            Deliver(current_[i++], Phase::Stay);
            ++j;
        }
    }
    // This step becomes the one to compare with; the old list left in current_ is cleared by the
    // next Collect.
    previous_.swap(current_);
}

namespace {
// Only directions flip for the other side; contact points and separations are the same for both.
Collision SeenByB(const Collision& byA) {
    Collision c = byA;
    c.impulse = -byA.impulse;
    c.relativeVelocity = -byA.relativeVelocity;
    for (int i = 0; i < c.contactCount; ++i) c.contacts[static_cast<size_t>(i)].normal = -c.contacts[static_cast<size_t>(i)].normal;
    return c;
}

// The body a collider moves with; its Bullet home knows without walking the hierarchy.
Rigidbody* BodyOf(const Collider& c) { return c.home ? c.home->body : c.attachedRigidbody(); }

template <class F>
void ForEachReceiver(Collider& self, F&& call) {
    Object* objects[2] = {&self.object(), nullptr};
    // The second slot stays null when the body sits on the collider's own object, so its
    // components are not called twice.
    if (Rigidbody* body = BodyOf(self); body && &body->object() != objects[0]) objects[1] = &body->object();
    for (Object* o : objects) {
        if (!o) continue;
        // A callback may destroy the object, so the loop checks this handle before touching the
        // component list again.
        Handle<Object> alive(o);
        size_t count = o->components().size();  // components added by a callback wait for the next step
        for (size_t k = 0; k < count && alive; ++k) {
            Component* c = o->components()[k].get();
            if (c->isActiveAndEnabled()) call(c);
        }
    }
}

void Send(Collider& self, Handle<Collider> other, const Collision& collision, bool trigger, int phase) {
    static const char* const kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    static const char* const kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    ForEachReceiver(self, [&](Component* c) {
        if (trigger) {
            // Looked up afresh for each receiver, because an earlier callback may have destroyed
            // the other collider.
            Collider* o = other.Get();
            if (!o) return;
            World::Guard(c, kTriggerHooks[phase], [&] {
                if (phase == 0) c->OnTriggerEnter(*o);
                else if (phase == 1) c->OnTriggerStay(*o);
                else c->OnTriggerExit(*o);
            });
        } else {
            World::Guard(c, kCollisionHooks[phase], [&] {
                if (phase == 0) c->OnCollisionEnter(collision);
                else if (phase == 1) c->OnCollisionStay(collision);
                else c->OnCollisionExit(collision);
            });
        }
    });
}
}  // namespace

void ContactTracker::Deliver(const Pair& pair, Phase phase) const {
    int p = static_cast<int>(phase);
    Collision byA = pair.seenByA;
    byA.thisCollider = pair.a;
    byA.collider = pair.b;
    Collision byB = SeenByB(pair.seenByA);
    byB.thisCollider = pair.b;
    byB.collider = pair.a;
    // Each side is told the body of the other collider, so a's view carries b's body.
    if (Collider* b = pair.b.Get()) byA.rigidbody = BodyOf(*b);
    if (Collider* a = pair.a.Get()) byB.rigidbody = BodyOf(*a);
    if (Collider* a = pair.a.Get()) Send(*a, pair.b, byA, pair.trigger, p);
    // The handle is resolved again because callbacks on a's side may have destroyed b.
    if (Collider* b = pair.b.Get()) Send(*b, pair.a, byB, pair.trigger, p);
}

}  // namespace detail
}  // namespace engine
