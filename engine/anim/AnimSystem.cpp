/*
 * Keeps two lists of handles per world, animators and IK limbs, and runs them in a fixed order
 * each update, so limbs solve on the pose the animators have just written. Add fills the lists;
 * each visit first prunes what is gone or disabled. Registration wraps two types' readers so that
 * Validate follows the read.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Bone2D.h"
#include "engine/anim/IKLimb2D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
template <class T>
void Enlist(std::vector<Handle<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), Handle<T>(&item)) == list.end()) list.push_back(&item);
}

// Drops what was destroyed or switched off (it enlists again when enabled), then visits the
// rest by index, so a call that enables another component only appends.
template <class T, class F>
void ForEachEnabled(std::vector<Handle<T>>& list, F&& visit) {
    std::erase_if(list, [](const Handle<T>& h) { return !h || !h->isActiveAndEnabled(); });
    // The handle is tested again because an earlier visit may have destroyed or disabled this
    // component. size() is read anew, so components added meanwhile are visited in this pass.
    for (size_t i = 0; i < list.size(); ++i)
        if (T* item = list[i].Get(); item && item->isActiveAndEnabled()) visit(*item);
}

template <class T>
void RegisterChecked(const char* name) {
    TypeInfo& info = TypeRegistry::Register<T>(name);
    // The old reader is captured before info.read is overwritten, so the wrapper calls it and not
    // itself.
    info.read = [read = info.read](Component& c, const Json& j, ReadContext& ctx) {
        read(c, j, ctx);
        static_cast<const T&>(c).Validate(ctx);
    };
}
}  // namespace

AnimSystem& AnimSystem::Of(World& world) {
    if (auto* system = world.GetSystem<AnimSystem>()) return *system;
    return world.AddSystem<AnimSystem>();
}

void AnimSystem::Add(Animator& animator) { Enlist(animators_, animator); }
void AnimSystem::Add(IKLimb2D& limb) { Enlist(limbs_, limb); }

void AnimSystem::AnimationUpdate(float dt) {
    if (dt > 0) ForEachEnabled(animators_, [dt](Animator& a) { a.Advance(dt); });
    ForEachEnabled(limbs_, [](IKLimb2D& l) { l.Solve(); });
}

void RegisterAnimTypes() {
    RegisterChecked<Animator>("Animator");
    RegisterChecked<Bone2D>("Bone2D");
    TypeRegistry::Register<IKLimb2D>("IKLimb2D");
}

}  // namespace engine
