/*
 * Keeps task types in a deque and indexes them by name in a map, so the pointers Find hands out
 * stay valid as more types are registered.
 */
#include "engine/graph/TaskRegistry.h"

#include <deque>
#include <map>

namespace engine {
namespace {
struct Registry {
    std::deque<TaskType> types;  // stable addresses
    std::map<std::string, TaskType*, std::less<>> byName;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void TaskRegistry::Add(TaskType type) {
    auto& r = R();
    // A known name is overwritten in place: pointers from earlier Find calls then see the new
    // type, and the index needs no change.
    if (auto it = r.byName.find(type.name); it != r.byName.end()) {
        *it->second = std::move(type);
        return;
    }
    r.types.push_back(std::move(type));
    r.byName[r.types.back().name] = &r.types.back();
}

const TaskType* TaskRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

std::string TaskRegistry::Names(TaskKind kind) {
    std::string out;
    for (auto& [name, type] : R().byName)
        if (type->kind == kind) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "(none registered)" : out;
}

}  // namespace engine
