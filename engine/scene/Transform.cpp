/*
 * Keeps the parent and child links of the scene tree and converts between local and world space.
 * Only local position, rotation and scale are stored as the source; the world matrix is a cache
 * rebuilt on demand. Setters call MarkDirty, which invalidates the whole subtree, and
 * localToWorldMatrix refreshes from the parent down. World-space setters convert to local values
 * through the parent, so the parent's pose must be right before they run.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"

namespace engine {

// The walk doesn't stop at nodes that are already dirty, because changeCount_ must rise for each
// change in every descendant.
void Transform::MarkDirty() {
    dirty_ = true;
    ++changeCount_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::SetLocalScale(const Vec3& s) { localScale_ = s; MarkDirty(); }
Vec3 Transform::localEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(QuatFromEulerDegrees(d)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // The product applies scale first, then rotation, then translation. The recursive call
        // below refreshes dirty ancestors before their matrix is used.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Rotations are multiplied separately from the matrix, so scale never distorts the result.
Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const { return EulerDegreesFromQuat(rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(QuatFromEulerDegrees(d)); }

// Scales multiply axis by axis, 2 above 3 giving 6, and rotations between the levels are ignored,
// so skew can't be expressed.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1)); }
Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

// Only the links change here; SetParent does the dirty marking and the notification.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under itself or a descendant would form a cycle, and the walks up and down the tree
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose must be read before detaching, while the old parent still contributes to it.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes 3 locally. An axis where the
        // parent's scale is 0 keeps the world value, avoiding a division by zero.
        localScale_ = Vec3(parentScale.x != 0 ? s.x / parentScale.x : s.x, parentScale.y != 0 ? s.y / parentScale.y : s.y,
                           parentScale.z != 0 ? s.z / parentScale.z : s.z);
        dirty_ = true;
        SetRotation(r);
        SetPosition(p);
    } else {
        MarkDirty();
    }
    // Comes last, so hooks triggered by a change of active state see the new parent and the final
    // pose.
    object_.OnParentChanged(wasRoot);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The size is taken after the removal. With four children, SetAsLastSibling passes 4, which is
    // clamped to 3, the end of the remaining list.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" works like "A/B", and an empty path returns this
        // transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->object().name == name) {
                // Among siblings with equal names the first one wins; if the rest of the path
                // fails below it, the others aren't tried.
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, since the walk starts at this.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
