/*
 * Runs an object's activation and the life cycle of its components. The AddComponent overloads
 * here end in Attach, which registers the component with the World and wakes it if the object is
 * already active. SetActive and parent changes go through RefreshActive, which recomputes
 * activeInHierarchy_ and passes a change down the tree. Both paths share the component's awoken_
 * and enableNotified_ flags and run hooks through World::Guard.
 */
#include "engine/scene/Object.h"

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

Object::Object(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {}

Object::~Object() = default;

std::string Object::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->object().name + "/" + path;
    return path;
}

Object* Object::parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    for (Transform* c : transform_.children()) out.push_back(&c->object());
    return out;
}

Object* Object::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->object() : nullptr;
}

Component* Object::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) {
        LogError("Scene", "AddComponent: unknown component type '", typeName, "' on ", Path());
        return nullptr;
    }
    return Attach(info->create(), info->name, info->executionOrder);
}

Component* Object::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    return Attach(std::move(component), type.name, type.executionOrder);
}

// With an empty typeName, the name and order come from the registry entry for the component's
// actual C++ class; an unregistered class becomes "Component" with order 0.
Component* Object::Attach(std::unique_ptr<Component> component, std::string_view typeName, int order) {
    Component* c = component.get();
    if (typeName.empty()) {
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)));
        typeName = info ? std::string_view(info->name) : std::string_view("Component");
        order = info ? info->executionOrder : 0;
    }
    // The back pointer must be set before any hook runs, since hooks reach their object through
    // it.
    c->object_ = this;
    c->typeName_ = typeName;
    c->executionOrder_ = order;
    components_.push_back(std::move(component));
    world_.RegisterComponent(c);
    // On an inactive object no hook runs here; RefreshActive wakes the component later.
    if (activeInHierarchy_) {
        c->awoken_ = true;
        World::Guard(c, "Awake", [&] { c->Awake(); });
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy_) {
            c->enableNotified_ = true;
            World::Guard(c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    return c;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Object::OnParentChanged(bool) { RefreshActive(); }

void Object::RefreshActive() {
    Object* p = parent();
    bool now = joined_ && activeSelf_ && (!p || p->activeInHierarchy_);
    // An unchanged result ends the walk, because children depend only on this value and their own
    // flags. For example, SetActive(true) under an inactive parent stores activeSelf_ but runs no
    // hook.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                World::Guard(c, "Awake", [&] { c->Awake(); });
            }
            // Awake may have disabled the component, deactivated the object or already caused
            // OnEnable through SetEnabled, so all three are checked after it.
            if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_) {
                c->enableNotified_ = true;
                World::Guard(c, "OnEnable", [&] { c->OnEnable(); });
            }
        } else if (c->enableNotified_) {
            c->enableNotified_ = false;
            World::Guard(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    auto kids = transform_.children();
    for (Transform* child : kids) child->object().RefreshActive();
}

bool Object::SendMessage(std::string_view method, const BindingArg& arg) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)));
        if (!info) continue;
        auto it = info->methods.find(method);
        if (it == info->methods.end()) continue;
        // Set before the call, so the result tells that a method was found, not that it succeeded.
        handled = true;
        World::Guard(c, "bound method", [&] { it->second(*c, arg); });
    }
    return handled;
}

}  // namespace engine
