#pragma once
// The one walk over a canvas tree in draw order, shared by drawing and hit testing, so both
// agree on what is on top. Internal to engine/ui.
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::detail {

struct WalkState {
    float alpha = 1;             // product of the canvas groups above
    bool blocksRaycasts = true;  // no group above lets raycasts through
    bool interactable = true;
};

/// Calls enter(object, state) before an active object's children and leave(object) after them;
/// enter returns false to skip the subtree (leave is then not called).
template <class Enter, class Leave>
void WalkCanvas(Object& object, WalkState state, Enter&& enter, Leave&& leave) {
    if (!object.activeInHierarchy()) return;
    for (auto* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) state = {};
        state.alpha *= g->alpha;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        state.interactable = state.interactable && g->interactable;
    }
    if (!enter(object, state)) return;
    for (Transform* child : object.transform().children()) WalkCanvas(child->object(), state, enter, leave);
    leave(object);
}

}  // namespace engine::detail
