/*
 * Holds the process-wide table of component types, found by name when trees are built from JSON
 * and by C++ type when a live object is copied, with both indexes pointing into one deque.
 */
#include "engine/scene/TypeRegistry.h"

#include <deque>

namespace engine {
namespace {
struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& r = R();
    // Overwriting the entry in place keeps pointers from earlier lookups valid, and they then read
    // the new info.
    if (auto it = r.byName.find(info.name); it != r.byName.end()) {
        *it->second = std::move(info);  // registering again replaces (tests re-register freely)
        r.byType[it->second->type] = it->second;
        return *it->second;
    }
    r.types.push_back(std::move(info));
    TypeInfo* t = &r.types.back();
    r.byName[t->name] = t;
    r.byType[t->type] = t;
    return *t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

bool TypeRegistry::AnyHasMethod(std::string_view method) {
    // Walks the registered types until one matches; nothing is cached.
    for (auto& t : R().types)
        if (t.methods.count(std::string(method))) return true;
    return false;
}

}  // namespace engine
