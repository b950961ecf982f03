#pragma once
// A limb's knock against a wall or floor: the harder the hit, the louder its sound group,
// from CombatManager's quietest share at the slowest audible speed up to full volume.
#include <string>

#include "game/fighter/LimbWallContact.h"

class WallCollisionSoundEvent : public LimbWallContact {
public:
    std::string impactSoundGroup;

    static void Fields(engine::FieldList<WallCollisionSoundEvent>& f);
    /// The volume for a hit at `speed` (m/s): none below the tuning's minimum.
    static std::optional<float> VolumeForSpeed(float speed);

    void OnCollisionEnter(const engine::Collision& collision) override;
};
