#pragma once
// Condition and action task classes by name, as trees and the flow graph name them in JSON.
// The game registers its tasks once at start-up, before any tree or flow graph loads:
//   TaskRegistry::Register<CanAndShouldRespond>("CanAndShouldRespond");
// Registering a name again replaces it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Json.h"
#include "engine/graph/Task.h"

namespace engine {

enum class TaskKind { Condition, Action };

struct TaskType {
    std::string name;
    TaskKind kind = TaskKind::Action;
    std::function<std::unique_ptr<Task>()> construct;
    /// Reads the task's declared fields from a node's keys, skipping the node's own keys.
    std::function<void(Task&, const Json&, ReadContext&)> read;
};

class TaskRegistry {
public:
    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<ConditionTask, T> || std::is_base_of_v<ActionTask, T>,
                      "a task derives from ConditionTask or ActionTask");
        TaskType type;
        type.name = std::move(name);
        type.kind = std::is_base_of_v<ConditionTask, T> ? TaskKind::Condition : TaskKind::Action;
        type.construct = [] { return std::make_unique<T>(); };
        type.read = [](Task& t, const Json& j, ReadContext& ctx) {
            // "action" or "condition" names the task itself; every other key is a field.
            if constexpr (HasFields<T>) ReadFields(FieldsOf<T>(), j, static_cast<T&>(t), ctx, {"action", "condition"});
            else ReadFields(FieldList<T>(), j, static_cast<T&>(t), ctx, {"action", "condition"});
        };
        Add(std::move(type));
    }
    static const TaskType* Find(std::string_view name);
    /// Registered names of one kind, comma-separated, for error messages.
    static std::string Names(TaskKind kind);
    /// A fresh task of `type` with its bindable parameters enlisted.
    static std::unique_ptr<Task> Create(const TaskType& type);

private:
    static void Add(TaskType type);
};

}  // namespace engine
