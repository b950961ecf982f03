/*
 * Scans the pairs in order for both reading and replacing; a pair with a null base is skipped
 * before its name is read.
 */
#include "game/fighter/AnimationClipOverrides.h"

#include "engine/anim/AnimationClip.h"

AnimationClipOverrides::Clip AnimationClipOverrides::Get(std::string_view name) const {
    for (const auto& pair : *this)
        if (pair.base && pair.base->name() == name) return pair.override;
    return nullptr;
}

void AnimationClipOverrides::Set(std::string_view name, Clip clip) {
    for (auto& pair : *this)
        if (pair.base && pair.base->name() == name) {
            pair.override = std::move(clip);
            return;
        }
}
