#pragma once
// Component types by name: how to create one, read and copy its authored fields, and call its
// bindable methods. Each module registers its types once at start-up (explicit calls, so no
// static-initialisation order or dropped object files decide what exists).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/base/Json.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;

template <class T>
class MethodList {
public:
    using Call = std::function<void(T&, const BindingArg&)>;
    /// A method of T or of a base of T taking nothing or one int, float, bool, string or Object*.
    template <class B, class... A>
        requires std::is_base_of_v<B, T> && (sizeof...(A) <= 1)
    MethodList& operator()(std::string_view name, void (B::*m)(A...)) {
        return Add(name, [m](T& t, const BindingArg& a) {
            if constexpr (sizeof...(A) == 0) {
                (void)a;
                (t.*m)();
            } else {
                (t.*m)(a.template As<std::decay_t<A>...>());
            }
        });
    }
    /// Any other shape: a lambda taking the component and the argument.
    MethodList& Add(std::string_view name, Call call) {
        calls_[std::string(name)] = std::move(call);
        return *this;
    }
    const std::map<std::string, Call, std::less<>>& calls() const { return calls_; }

private:
    std::map<std::string, Call, std::less<>> calls_;
};

template <class T>
concept HasMethods = requires(MethodList<T>& list) { T::Methods(list); };

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<void(const Component&, Component&)> copy;
    std::function<Json(const Component&)> write;
    std::map<std::string, std::function<void(Component&, const BindingArg&)>, std::less<>> methods;
};

class TypeRegistry {
public:
    /// Registers T under `name`. Update order: lower `executionOrder` first, then creation order.
    template <class T>
    static TypeInfo& Register(std::string name, int executionOrder = 0) {
        TypeInfo info;
        info.name = std::move(name);
        info.executionOrder = executionOrder;
        info.type = typeid(T);
        info.create = [] { return std::make_unique<T>(); };
        if constexpr (HasFields<T>) {
            info.read = [](Component& c, const Json& j, ReadContext& ctx) {
                ReadFields(FieldsOf<T>(), j, static_cast<T&>(c), ctx, {"type", "enabled"});
            };
            info.copy = [](const Component& from, Component& to) {
                for (auto& e : FieldsOf<T>().entries()) e.copy(static_cast<const T&>(from), static_cast<T&>(to));
            };
            info.write = [](const Component& c) { return WriteFields(FieldsOf<T>(), static_cast<const T&>(c)); };
        } else {
            info.read = [](Component&, const Json& j, ReadContext& ctx) {
                for (auto it = j.begin(); it != j.end(); ++it)
                    if (it.key() != "type" && it.key() != "enabled") {
                        PathStep step(ctx, it.key());
                        ctx.Fail("unknown key (this component has no authored fields)");
                    }
            };
            info.copy = [](const Component&, Component&) {};
            info.write = [](const Component&) { return Json::object(); };
        }
        if constexpr (HasMethods<T>) {
            MethodList<T> list;
            T::Methods(list);
            for (auto& [n, call] : list.calls())
                info.methods[n] = [call](Component& c, const BindingArg& a) { call(static_cast<T&>(c), a); };
        }
        return Add(std::move(info));
    }
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    /// True when some registered type has a bindable method of this name.
    static bool AnyHasMethod(std::string_view method);

private:
    static TypeInfo& Add(TypeInfo info);
};

}  // namespace engine
