#pragma once
// On an attachment template below a fighter (a weapon): wraps the fighter's animator controller
// in an override controller and swaps the clips of the moves its dictionary lists. A second
// override on the same fighter wraps the first, so each swaps only its own moves.
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/assets/Assets.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/core/SerializedDictionary.h"
#include "game/fighter/AnimationClipOverrides.h"
#include "game/fighter/AnimationNames.h"

class HumanidController;

using AnimationTypesAnimationClipDictionary =
    SerializedDictionary<AnimationNames::AnimationTypes, engine::AssetRef<engine::AnimationClip>>;

class AnimationOverride : public engine::Component {
public:
    engine::Handle<HumanidController> hc;
    engine::Handle<engine::Animator> animator;
    std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController;
    AnimationClipOverrides clipOverrides{0};
    /// Authored: the replacement clip of each listed move.
    AnimationTypesAnimationClipDictionary animationClipOverrides;
    std::vector<std::shared_ptr<const engine::AnimationClip>> originalAnimationClips;

    static void Fields(engine::FieldList<AnimationOverride>& f) {
        f("animationClipOverrides", &AnimationOverride::animationClipOverrides);
    }

    /// Wraps the fighter's current controller; does nothing without a fighter above (or an
    /// animator playing something).
    void Init();
    void DoOverrideAll(ControllerBase::HumanidType humanidType);
    void DoOverride(ControllerBase::HumanidType humanidType, const std::vector<AnimationNames::AnimationTypes>& animationTypes);
    /// Initialises unless a weapon already did.
    void Start() override;
};
