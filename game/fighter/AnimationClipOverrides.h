#pragma once
// The clip pairs of an override controller, looked up by the name of the base clip.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorOverrideController.h"

class AnimationClipOverrides : public std::vector<engine::AnimatorOverrideController::ClipPair> {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;
    explicit AnimationClipOverrides(size_t capacity) { reserve(capacity); }
    /// The override of the first pair whose base clip is named exactly `name`; null when none.
    Clip Get(std::string_view name) const;
    /// Gives the first pair whose base clip is named `name` this override; no such pair: nothing.
    void Set(std::string_view name, Clip clip);
};
