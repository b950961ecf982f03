/*
 * Keeps one table of clip pairs, clipOverrides, that Init fills from the override controller,
 * DoOverride edits, and the controller then receives as a whole. DoOverrideAll is DoOverride with
 * the dictionary's own keys. Until Init has created an override controller DoOverride does
 * nothing, so Init or Start must come first.
 */
#include "game/fighter/AnimationOverride.h"

#include "engine/scene/Object.h"
#include "game/fighter/HumanidController.h"

void AnimationOverride::Start() {
    // hc doubles as the mark that Init has found a fighter, which keeps Start from wrapping the
    // controller a second time.
    if (!hc) Init();
}

void AnimationOverride::Init() {
    HumanidController* fighter = GetComponentInParent<HumanidController>();
    if (!fighter) return;
    hc = fighter;
    engine::Animator* a = fighter->GetComponent<engine::Animator>();
    animator = a;
    if (!a || !a->runtimeController()) return;
    animatorOverrideController = engine::AnimatorOverrideController::Create(a->runtimeController());
    if (!animatorOverrideController) return;
    animatorOverrideController->SetName(a->runtimeController()->name());
    a->SetRuntimeController(animatorOverrideController);
    clipOverrides = AnimationClipOverrides(animatorOverrideController->overridesCount());
    for (const auto& pair : animatorOverrideController->GetOverrides()) clipOverrides.push_back(pair);
    originalAnimationClips.clear();
    // Looked up before DoOverride changes the table; the entries follow the dictionary's iteration
    // order.
    for (const auto& [type, clip] : animationClipOverrides)
        originalAnimationClips.push_back(clipOverrides.Get(AnimationNames::GetClipNameFor(fighter->humanidType, type)));
}

void AnimationOverride::DoOverrideAll(ControllerBase::HumanidType humanidType) {
    std::vector<AnimationNames::AnimationTypes> keys;
    for (const auto& [type, clip] : animationClipOverrides) keys.push_back(type);
    DoOverride(humanidType, keys);
}

void AnimationOverride::DoOverride(ControllerBase::HumanidType humanidType,
                                   const std::vector<AnimationNames::AnimationTypes>& animationTypes) {
    if (!animatorOverrideController) return;
    // A move missing from the dictionary is skipped and its pair stays as it was.
    for (AnimationNames::AnimationTypes type : animationTypes)
        if (const auto* clip = animationClipOverrides.Find(type))
            clipOverrides.Set(AnimationNames::GetClipNameFor(humanidType, type), clip->shared());
    animatorOverrideController->ApplyOverrides(clipOverrides);
}
