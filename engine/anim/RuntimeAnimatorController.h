#pragma once
// What an Animator plays: a state machine (always an AnimatorController) and the clip each of
// its states shows through this controller. An AnimatorController shows its own clips; an
// AnimatorOverrideController wraps any controller, itself possibly a wrapper, and swaps some.
#include <memory>
#include <string>

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    const std::string& name() const { return name_; }
    /// The state machine at the bottom of any chain of wrappers.
    virtual const AnimatorController& stateMachine() const = 0;
    /// The clip that `base` (a clip of the state machine) plays as through this controller;
    /// `base` itself when nothing overrides it.
    virtual const std::shared_ptr<const AnimationClip>& Resolve(const std::shared_ptr<const AnimationClip>& base) const = 0;

protected:
    std::string name_;
};

}  // namespace engine
