#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered list of
// components. The World owns every object; an object owns its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;
struct BindingArg;
struct TypeInfo;

class Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object; OnEnable/OnDisable run at once for the affected subtree.
    void SetActive(bool active);
    /// Pending destruction (Destroy was called; gone at the end of the frame).
    bool isPendingDestroy() const { return pendingDestroy_; }
    /// "Root/Child/Grandchild", for log lines.
    std::string Path() const;

    /// Adds a component of a registered type; it wakes at once when the object is active.
    template <class T> T* AddComponent();
    Component* AddComponent(std::string_view typeName);
    /// Adds an already made component of a registered type (used by tree builders).
    Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// A descendant by slash path of exact child names, or nullptr.
    Object* FindChild(std::string_view path) const;
    Object* parent() const;
    std::vector<Object*> children() const;

    /// Calls the bindable method `method` on every component of this object that has one.
    /// Returns false when none has it.
    bool SendMessage(std::string_view method, const BindingArg& arg);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    Component* Attach(std::unique_ptr<Component> component, std::string_view typeName, int order);
    void OnParentChanged(bool wasRoot);
    void RefreshActive();
    template <class T, class F> void VisitDepthFirst(bool includeInactive, F&& f) const;

    World& world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object joins the world
    bool pendingDestroy_ = false;
    bool keepOnLoad_ = false;
    bool joined_ = false;  // false while a template is still being built
};

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void Object::VisitDepthFirst(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!f(t)) return;
    for (Transform* child : transform_.children()) child->object().VisitDepthFirst<T>(includeInactive, f);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst<T>(includeInactive, [&](T* t) {
        if (!found) found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->object().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inactive) const { return object_->GetComponentInChildren<T>(inactive); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inactive) const { return object_->GetComponentsInChildren<T>(inactive); }
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

}  // namespace engine

#include "engine/scene/Binding.h"

namespace engine {
template <class T>
T* ObjectRef::Get() const {
    Object* o = target_.Get();
    if constexpr (std::is_same_v<T, Object>) return o;
    else return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace engine
