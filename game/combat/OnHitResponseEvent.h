#pragma once
// A hit response as authored on a hittable template: the methods to call, in order, with the
// striking area, the struck collider and the struck hit controller. Listeners are written like
// other method bindings, "OnHeadHitResponse" or {"method": "HumanidController.OnHeadHitResponse",
// "target": "Child/Path"}; without a target the call goes to the object holding the event. Only
// methods registered with HitResponseMethods can be bound, so a misspelt name fails at load.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine
class StrikeArea;
class HitController;

/// The methods hit responses can name: each takes (StrikeArea&, Collider&, HitController&).
class HitResponseMethods {
public:
    using Call = std::function<void(engine::Component&, StrikeArea&, engine::Collider&, HitController&)>;
    template <class T>
    static void Register(std::string_view name, void (T::*method)(StrikeArea&, engine::Collider&, HitController&)) {
        Add(name, typeid(T), [method](engine::Component& c, StrikeArea& a, engine::Collider& col, HitController& hc) {
            (static_cast<T&>(c).*method)(a, col, hc);
        });
    }
    static bool Has(std::string_view name);
    /// The call for a component of exactly this type, or null.
    static const Call* Find(std::string_view name, std::type_index type);

private:
    static void Add(std::string_view name, std::type_index type, Call call);
};

struct HitResponseListener {
    std::string method;
    std::string typeName;  // optional: only components of this type
    engine::ObjectRef target;

    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};

class OnHitResponseEvent {
public:
    std::vector<HitResponseListener> listeners;

    bool HasListeners() const { return !listeners.empty(); }
    /// Calls every listener in bound order; `self` is the object holding the event.
    void Invoke(engine::Object& self, StrikeArea& strikeArea, engine::Collider& collider,
                HitController& hitController) const;

    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};
