#pragma once
// A UI event (a click, a changed value): authored method bindings plus listeners added in code.
// Authored as a list of bindings: [{"target": "Path", "method": "Type.Method", "arg": 3}]. A
// binding without an "arg" receives the event's value (a toggle's bool, a slider's float).
#include <functional>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Binding.h"

namespace engine {

class Object;

template <class... Args>
    requires(sizeof...(Args) <= 1)
class UiEvent {
public:
    std::vector<MethodBinding> bindings;

    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs the bindings (on `self` when they name no target), then the listeners, in order.
    void Invoke(Object& self, Args... args) const {
        for (const MethodBinding& b : bindings) {
            if constexpr (sizeof...(Args) == 1) {
                if (std::holds_alternative<std::monostate>(b.arg.value)) {
                    MethodBinding withValue = b;
                    ((withValue.arg.value = args), ...);
                    withValue.Invoke(&self);
                    continue;
                }
            }
            b.Invoke(&self);
        }
        auto listeners = listeners_;  // a listener may add or remove listeners
        for (auto& l : listeners) l(args...);
    }
    void Read(const Json& j, ReadContext& ctx) { ReadValue(j, bindings, ctx); }
    Json Write() const { return WriteValue(bindings); }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
