/*
 * Keeps a parentless object alive across scene loads; a child object is left untouched.
 */
#include "game/core/Managers.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void Managers::Awake() {
    if (!object().parent()) object().world().DontDestroyOnLoad(&object());
}
