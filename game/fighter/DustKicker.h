#pragma once
// A puff of dust where a limb hits a wall or floor fast enough. On a wall face the puff is
// turned to blow out of the wall and sized by the hit's speed; elsewhere it keeps its
// template's rotation and size (it blows upwards).
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "game/fighter/LimbWallContact.h"

class DustKicker : public LimbWallContact {
public:
    engine::AssetRef<engine::Template> dustPrefab;

    static void Fields(engine::FieldList<DustKicker>& f);
    /// The uniform size share for a hit at `speed` (m/s), CombatManager's smallest at the
    /// slowest dusty speed up to 1.
    static float SizeForSpeed(float speed);
    /// True when the tuning says a hit at `speed` (m/s) raises dust.
    static bool RaisesDust(float speed);

    void OnCollisionEnter(const engine::Collision& collision) override;
};
