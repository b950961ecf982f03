/*
 * A control responds only if its own flag, its active state and CanvasGroup all agree.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(object());
}

}  // namespace engine
