/*
 * Turns authored hit-response bindings into calls on components. A table keyed by method name
 * holds type-erased calls, with one entry for each component type registered under that name.
 * Reading a listener checks its method name against the table, and invoking an event looks up the
 * exact type of the components on the target object. Registration therefore has to run before a
 * binding is read.
 */
#include "game/combat/OnHitResponseEvent.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace {
struct Entry {
    std::type_index type;
    HitResponseMethods::Call call;
};
// The table is created on first use, so registration works whatever the order of static
// initialisation. The transparent comparator lets a string_view be looked up without building a
// string.
std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
    static std::map<std::string, std::vector<Entry>, std::less<>> table;
    return table;
}
}  // namespace

void HitResponseMethods::Add(std::string_view name, std::type_index type, Call call) {
    auto& entries = Table()[std::string(name)];
    // Registering the same name for the same type again replaces the earlier call, so a component
    // is not called twice for one binding.
    for (Entry& e : entries)
        if (e.type == type) {
            e.call = std::move(call);
            return;
        }
    entries.push_back({type, std::move(call)});
}

bool HitResponseMethods::Has(std::string_view name) { return Table().find(name) != Table().end(); }

const HitResponseMethods::Call* HitResponseMethods::Find(std::string_view name, std::type_index type) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    // Only the exact type matches: a component derived from a registered type is not found. The
    // pointer leads into the entry vector, so a later Add under the same name can invalidate it.
    for (const Entry& e : it->second)
        if (e.type == type) return &e.call;
    return nullptr;
}

void HitResponseListener::Read(const engine::Json& j, engine::ReadContext& ctx) {
    if (j.is_string()) {
        method = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            engine::PathStep step(ctx, it.key());
            if (it.key() == "method") engine::ReadValue(it.value(), method, ctx);
            else if (it.key() == "target") target.Read(it.value(), ctx);
            else ctx.Fail("unknown key (expected method or target)");
        }
    } else {
        ctx.Fail("expected a method name or {\"method\", \"target\"}");
    }
    // "Shield.OnHit" splits at the first dot into type "Shield" and method "OnHit". The type is
    // taken first because the next line overwrites the text it is cut from.
    if (auto dot = method.find('.'); dot != std::string::npos) {
        typeName = method.substr(0, dot);
        method = method.substr(dot + 1);
    }
    // This proves only that some type has the method. A type name that does not fit shows up
    // later, as the warning in Invoke.
    if (!HitResponseMethods::Has(method)) ctx.Fail("no component type has a hit response named '" + method + "'");
}

engine::Json HitResponseListener::Write() const {
    engine::Json j{{"method", typeName.empty() ? method : typeName + "." + method}};
    if (target.authored()) j["target"] = target.Write();
    return j;
}

void OnHitResponseEvent::Invoke(engine::Object& self, StrikeArea& strikeArea, engine::Collider& collider,
                                HitController& hitController) const {
    for (const HitResponseListener& listener : listeners) {
        // An authored target that resolves to nothing is skipped with a warning rather than
        // falling back to self; self is used only when no target was given.
        engine::Object* to = listener.target.authored() || listener.target.Get() ? listener.target.Get() : &self;
        if (!to) {
            engine::LogWarning("HitController", "hit response '", listener.method, "' has no target object");
            continue;
        }
        // Collected first: a response may change the target's components.
        std::vector<std::pair<engine::Handle<engine::Component>, const HitResponseMethods::Call*>> calls;
        for (auto& c : to->components()) {
            if (!listener.typeName.empty() && c->typeName() != listener.typeName) continue;
            if (const HitResponseMethods::Call* call = HitResponseMethods::Find(listener.method, typeid(*c)))
                calls.emplace_back(c.get(), call);
            // A listener with a type name calls the first match only; one without calls each
            // component that has the method.
            if (!calls.empty() && !listener.typeName.empty()) break;
        }
        bool handled = !calls.empty();
        // The handle is resolved again before its call, since an earlier response in this loop may
        // have destroyed the component.
        for (auto& [handle, call] : calls)
            if (engine::Component* comp = handle.Get())
                engine::World::Guard(comp, "hit response", [&] { (*call)(*comp, strikeArea, collider, hitController); });
        if (!handled)
            engine::LogWarning("HitController", "no component on ", to->Path(), " has the hit response '",
                               listener.method, "'");
    }
}

void OnHitResponseEvent::Read(const engine::Json& j, engine::ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of hit-response bindings");
    engine::ReadValue(j, listeners, ctx);
}

engine::Json OnHitResponseEvent::Write() const { return engine::WriteValue(listeners); }
