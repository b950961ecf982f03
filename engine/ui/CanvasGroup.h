#pragma once
// Alpha and input switches for a UI subtree: the alphas of nested groups multiply, and
// interactable and blocksRaycasts are off when any group above says so (up to a group that
// ignores its parents).
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    static void Fields(FieldList<CanvasGroup>& f);

    /// The product of the enabled groups' alphas on `object` and above.
    static float EffectiveAlpha(const Object& object);
    /// False when an enabled group on `object` or above is not interactable.
    static bool IsInteractable(const Object& object);
    /// False when an enabled group on `object` or above lets raycasts through.
    static bool BlocksRaycasts(const Object& object);
};

}  // namespace engine
