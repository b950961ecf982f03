/*
 * Plays an impact sound when a limb hits a wall, with a volume that depends on the hit's speed.
 * The speed comes from WallHitSpeed and the volume from CombatManager's tuning; either can come
 * back empty, which ends the event silently.
 */
#include "game/fighter/WallCollisionSoundEvent.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/combat/CombatManager.h"
#include "game/core/Utils.h"

void WallCollisionSoundEvent::Fields(engine::FieldList<WallCollisionSoundEvent>& f) {
    f("impactSoundGroup", &WallCollisionSoundEvent::impactSoundGroup);
}

std::optional<float> WallCollisionSoundEvent::VolumeForSpeed(float speed) {
    const CombatManager* tuning = CombatManager::i.Get();
    // An empty result means no sound is started at all, unlike a volume of 0. A missing
    // CombatManager is treated the same as a hit that is too slow.
    if (!tuning || speed < tuning->minWallVelocityForSound) return std::nullopt;
    return Quor::Utils::LerpFromInverseLerp(tuning->minWallVelocityForSound, tuning->maxWallVelocityForSound, speed,
                                            tuning->minWallSoundPercent, 1);
}

void WallCollisionSoundEvent::OnCollisionEnter(const engine::Collision& collision) {
    std::optional<float> speed = WallHitSpeed(collision);
    std::optional<float> volume = speed ? VolumeForSpeed(*speed) : std::nullopt;
    if (!volume) return;
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->Play(impactSoundGroup, *volume);
}
