/*
 * Keeps one pair per distinct clip of the state machine, built once in the constructor, so later
 * calls change only the override half. Resolve searches this wrapper's pairs first, then asks the
 * wrapped controller, which does the same down to the state machine.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Create(
    std::shared_ptr<const RuntimeAnimatorController> wrapped) {
    if (!wrapped) {
        LogError("Anim", "an override controller needs a controller to wrap (the animator has none)");
        return nullptr;
    }
    return std::shared_ptr<AnimatorOverrideController>(new AnimatorOverrideController(std::move(wrapped)));
}

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> wrapped)
    : wrapped_(std::move(wrapped)) {
    name_ = wrapped_->name();
    for (const auto& clip : wrapped_->stateMachine().clips()) pairs_.push_back({clip, nullptr});
}

void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& pairs) {
    // A null override in the given pairs removes an earlier swap, and when a base is given twice
    // the later pair wins.
    for (const ClipPair& given : pairs)
        for (ClipPair& own : pairs_)
            if (own.base == given.base) own.override = given.override;
}

const std::shared_ptr<const AnimationClip>& AnimatorOverrideController::Resolve(
    const std::shared_ptr<const AnimationClip>& base) const {
    for (const ClipPair& own : pairs_)
        if (own.base == base && own.override) return own.override;
    return wrapped_->Resolve(base);
}

}  // namespace engine
