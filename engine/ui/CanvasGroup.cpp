/*
 * Works out the alpha and input state that canvas groups give an object by walking up from it on
 * each query, with nothing cached.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

namespace engine {
namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; `visit`
// returns false to stop.
template <class F>
void ForEachGroup(const Object& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto* g : t->object().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // A group that ignores its parents still counts itself; only what follows it is
            // skipped.
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
}
}  // namespace

void CanvasGroup::Fields(FieldList<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
        "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const Object& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two groups at 0.5 give 0.25; with none enabled the result stays 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const Object& object) {
    bool on = true;
    // The assignment is also the return value, so the first false ends the walk and no later group
    // can overwrite it.
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace engine
