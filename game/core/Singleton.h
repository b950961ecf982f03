#pragma once
// The managers' singleton rule: the first instance becomes `i`; a later one destroys its own
// object and does nothing further. `i` is a handle, so it reads empty once the instance is
// gone (a new World in a test, or the boot object after its fade-out).
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

enum class KeepOnLoad {
    Never,
    Always,    // the object's root survives scene loads
    WhenRoot,  // only when the object has no parent
};

/// Registers `self` as the instance unless another holds the place; false when it did not.
template <class T>
bool ClaimSingleton(engine::Handle<T>& i, T* self, KeepOnLoad keep) {
    engine::Object& object = self->object();
    if (i && i.Get() != self) {
        object.world().Destroy(&object);
        return false;
    }
    i = self;
    if (keep == KeepOnLoad::Always || (keep == KeepOnLoad::WhenRoot && !object.parent()))
        object.world().DontDestroyOnLoad(&object);
    return true;
}

/// The instance, found on the scene object `objectName` when `i` is empty (and then kept).
template <class T>
T* FindSingleton(engine::Handle<T>& i, std::string_view objectName) {
    if (!i && engine::World::HasCurrent())
        if (engine::Object* holder = engine::World::Current().Find(objectName)) i = holder->GetComponent<T>();
    return i.Get();
}
