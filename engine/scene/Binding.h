#pragma once
// Authored references inside one template or scene, and authored method bindings (button
// clicks, animation events, hit responses, flow-graph state entries).
#include <string>
#include <variant>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"

namespace engine {

class Object;
class Component;

/// A reference to an object inside the same template or scene, authored as a child path from
/// the template's root ("Bones/Head"; "" is the root; in a scene the first name is a root
/// object). Resolved when the tree is built; reads as null once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const ObjectRef& other);
    ObjectRef& operator=(const ObjectRef& other);
    ~ObjectRef();
    explicit ObjectRef(Object* target);

    Object* Get() const;
    template <class T> T* Get() const;
    void Set(Object* target);
    const std::string& path() const { return path_; }
    bool authored() const { return hasPath_; }

    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;
    /// Looks the path up below `root` (called by the builder once the tree exists).
    void Resolve(Object& root, bool sceneRoots);

private:
    std::string path_;
    bool hasPath_ = false;
    Handle<Object> target_;
};

/// One argument of a bound method call.
struct BindingArg {
    std::variant<std::monostate, int, float, std::string, bool, ObjectRef> value;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    bool AsBool() const;
    Object* AsObject() const;
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, int>) return AsInt();
        else if constexpr (std::is_same_v<T, float>) return AsFloat();
        else if constexpr (std::is_same_v<T, bool>) return AsBool();
        else if constexpr (std::is_same_v<T, std::string>) return AsString();
        else return static_cast<T>(AsObject());
    }
};

/// {"target": "Child/Path", "method": "Type.Method" or "Method", "arg": value}.
/// Without a target the call goes to the object that holds the binding.
class MethodBinding {
public:
    std::string method;     // the bindable method name
    std::string typeName;   // optional: only components of this type
    ObjectRef target;
    BindingArg arg;

    /// Calls the method on the target's components; logs when nothing took it.
    void Invoke(Object* self) const;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;
};

}  // namespace engine
