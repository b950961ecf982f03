/*
 * Connects authored data to live objects: ObjectRef names an object by path, BindingArg holds one
 * typed value, and MethodBinding calls a component method by name. Paths are read before they are
 * looked up, so a reference that has one puts its own address on the current BuildContext's list,
 * and Resolve later turns the path into a target. The shared state is the current context pointer,
 * and contexts nest through their outer links. Invoke relies on targets and object arguments
 * having been resolved.
 */
#include "engine/scene/Binding.h"

#include "engine/base/Log.h"
#include "engine/scene/BuildContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

detail::BuildContext*& detail::BuildContext::Current() {
    static BuildContext* current = nullptr;
    return current;
}

namespace {
// Outside a build there is no list to join, and the reference keeps its path unresolved.
void Enlist(ObjectRef* ref) {
    if (auto* ctx = detail::BuildContext::Current()) ctx->refs.push_back(ref);
}
}  // namespace

// The list holds addresses, so a copy must enlist itself; resolving the original would leave the
// copy's target as it was.
ObjectRef::ObjectRef(const ObjectRef& other) : path_(other.path_), hasPath_(other.hasPath_), target_(other.target_) {
    if (hasPath_) Enlist(this);
}

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
    path_ = other.path_;
    hasPath_ = other.hasPath_;
    target_ = other.target_;
    if (hasPath_) Enlist(this);
    return *this;
}

ObjectRef::ObjectRef(Object* target) : target_(target) {}

Object* ObjectRef::Get() const { return target_.Get(); }

ObjectRef::~ObjectRef() {
    // A reference may have enlisted in an outer build and die during a nested one, so each context
    // is searched. An address left behind would dangle. Erasing removes repeats too, which
    // assignment can cause.
    for (auto* ctx = detail::BuildContext::Current(); ctx; ctx = ctx->outer)
        std::erase(ctx->refs, this);
}

void ObjectRef::Set(Object* target) {
    target_ = target;
    // Dropping the path makes Resolve leave this target alone and makes Write use the target's own
    // path.
    hasPath_ = false;
    path_.clear();
}

void ObjectRef::Read(const Json& j, ReadContext& ctx) {
    target_.Reset();
    if (j.is_null()) {
        hasPath_ = false;
        path_.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a child path to an object");
    path_ = j.get<std::string>();
    hasPath_ = true;
    Enlist(this);
}

Json ObjectRef::Write() const {
    if (hasPath_) return path_;
    Object* o = target_.Get();
    return o ? Json(o->Path()) : Json();
}

// An empty path or "." means the root itself, except with sceneRoots, where the path is looked up
// in the whole world. A path that finds nothing is logged and leaves the target null.
void ObjectRef::Resolve(Object& root, bool sceneRoots) {
    if (!hasPath_) return;
    Object* found = nullptr;
    if (sceneRoots) {
        found = root.world().Find(path_);
    } else if (path_.empty() || path_ == ".") {
        found = &root;
    } else {
        found = root.FindChild(path_);
    }
    if (!found) LogError("Scene", "reference '", path_, "' names no object below ", root.Path());
    target_ = found;
}

void BindingArg::Read(const Json& j, ReadContext& ctx) {
    if (j.is_null()) value = std::monostate{};
    else if (j.is_boolean()) value = j.get<bool>();
    else if (j.is_number_integer()) value = ReadInteger<int>(j, ctx);
    else if (j.is_number()) value = ReadNumber<float>(j, ctx);
    else if (j.is_string()) value = j.get<std::string>();
    else if (j.is_object() && j.contains("object")) {
        ObjectRef ref;
        PathStep step(ctx, "object");
        ref.Read(j["object"], ctx);
        // The local reference enlisted itself as well, and its destructor takes it off the list
        // again.
        value = ref;
        // The copy held by the variant is the one to resolve; it enlisted itself on copy.
    } else ctx.Fail("expected an int, float, string, bool or {\"object\": path}");
}

Json BindingArg::Write() const {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return Json();
            else if constexpr (std::is_same_v<V, ObjectRef>) return Json{{"object", v.Write()}};
            else return Json(v);
        },
        value);
}

// The getters convert between some types and otherwise give zero, empty, false or null instead of
// failing. A float is cut towards zero here, so 2.9 gives 2 and -2.9 gives -2.
int BindingArg::AsInt() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    return 0;
}
float BindingArg::AsFloat() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return 0;
}
std::string BindingArg::AsString() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}
bool BindingArg::AsBool() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* i = std::get_if<int>(&value)) return *i != 0;
    return false;
}
Object* BindingArg::AsObject() const {
    if (auto* r = std::get_if<ObjectRef>(&value)) return r->Get();
    return nullptr;
}

void MethodBinding::Invoke(Object* self) const {
    // An authored target that resolved to nothing stays null instead of falling back to self, so
    // the call is dropped with a warning and does not reach the wrong object.
    Object* to = target.authored() || target.Get() ? target.Get() : self;
    if (!to) {
        LogWarning("Scene", "binding '", method, "' has no target object");
        return;
    }
    bool handled = false;
    // Without a type name, every component that has the method is called; with one, the loop stops
    // after the first call. Methods are looked up by the component's exact dynamic type.
    for (auto& c : to->components()) {
        if (!typeName.empty() && c->typeName() != typeName) continue;
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)));
        if (!info) continue;
        auto it = info->methods.find(method);
        if (it == info->methods.end()) continue;
        handled = true;
        Component* comp = c.get();
        World::Guard(comp, "bound method", [&] { it->second(*comp, arg); });
        if (!typeName.empty()) break;
    }
    if (!handled) LogWarning("Scene", "no component on ", to->Path(), " has the method '", method, "'");
}

void MethodBinding::Read(const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        method = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathStep step(ctx, it.key());
            if (it.key() == "method") ReadValue(it.value(), method, ctx);
            else if (it.key() == "target") target.Read(it.value(), ctx);
            else if (it.key() == "arg") arg.Read(it.value(), ctx);
            else ctx.Fail("unknown key (expected method, target or arg)");
        }
    } else {
        ctx.Fail("expected a method name or {\"method\", \"target\", \"arg\"}");
    }
    // "Door.Open" splits at the first dot into type "Door" and method "Open". The type is taken
    // first, because the next line cuts it off the method.
    if (auto dot = method.find('.'); dot != std::string::npos) {
        typeName = method.substr(0, dot);
        method = method.substr(dot + 1);
    }
    if (method.empty()) ctx.Fail("a binding needs a method name");
    // This looks at the method name across all component types; whether the target has it shows
    // only in Invoke.
    if (!TypeRegistry::AnyHasMethod(method)) ctx.Fail("no component type has a bindable method '" + method + "'");
}

Json MethodBinding::Write() const {
    // Joins the type and method again so that Read can split them. The result is an object even
    // when the binding was read from a plain string.
    Json j{{"method", typeName.empty() ? method : typeName + "." + method}};
    if (target.authored()) j["target"] = target.Write();
    Json a = arg.Write();
    if (!a.is_null()) j["arg"] = a;
    return j;
}

}  // namespace engine
