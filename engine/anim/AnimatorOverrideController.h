#pragma once
// A wrapper over any controller (an AnimatorController or another wrapper) that plays some of
// the state machine's clips as other clips. Its pairs are keyed by the state machine's own
// clips, so nested wrappers compose: a wrapper's own swaps win, the rest come from what it
// wraps. Wrappers are made at run time by game code and shared with the animators using them.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    /// One clip of the state machine and what this wrapper plays instead (null: no swap).
    struct ClipPair {
        std::shared_ptr<const AnimationClip> base;
        std::shared_ptr<const AnimationClip> override;
    };

    /// Wraps `wrapped` with no swaps; the name starts as the wrapped one's. Null (and a log
    /// line) when there is nothing to wrap.
    static std::shared_ptr<AnimatorOverrideController> Create(std::shared_ptr<const RuntimeAnimatorController> wrapped);

    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const RuntimeAnimatorController>& wrapped() const { return wrapped_; }
    /// How many pairs there are: one per distinct clip of the state machine.
    size_t overridesCount() const { return pairs_.size(); }
    /// Every pair, in the state machine's clip order.
    const std::vector<ClipPair>& GetOverrides() const { return pairs_; }
    /// Takes the override of every given pair whose base is a clip of the state machine, in one
    /// call (a base it does not know is skipped). Animators playing through it show the new
    /// clips from their next update, keeping their state, time and parameters.
    void ApplyOverrides(const std::vector<ClipPair>& pairs);

    const AnimatorController& stateMachine() const override { return wrapped_->stateMachine(); }
    const std::shared_ptr<const AnimationClip>& Resolve(const std::shared_ptr<const AnimationClip>& base) const override;

private:
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> wrapped);
    std::shared_ptr<const RuntimeAnimatorController> wrapped_;
    std::vector<ClipPair> pairs_;
};

}  // namespace engine
