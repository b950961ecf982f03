/*
 * Lays out a subtree in three steps: sizes are fitted from the leaves up, positions are refreshed
 * from the root down, and groups then arrange from the root down. Inactive objects end the fitting
 * and arranging walks, along with everything below them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void FitDeepestFirst(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (Transform* child : o.transform().children()) FitDeepestFirst(child->object());
    for (auto* fitter : o.GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->Fit();
}

void ArrangeOutermostFirst(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (auto* group : o.GetComponents<LayoutGroup>())
        if (group->enabled()) group->Arrange();
    // Children come after their parent's groups, which may just have resized them.
    for (Transform* child : o.transform().children()) ArrangeOutermostFirst(child->object());
}
}  // namespace

void RebuildLayoutImmediate(Object& root) {
    FitDeepestFirst(root);
    if (auto* rt = root.GetComponent<RectTransform>()) rt->Apply(true);
    ArrangeOutermostFirst(root);
}

}  // namespace engine
