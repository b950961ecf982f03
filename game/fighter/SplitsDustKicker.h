#pragma once
// Dust from the floor while the fighter drops into the splits ("Both Down"): on a floor face
// the puff widens to cover the spread legs.
#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "game/fighter/LimbWallContact.h"

class SplitsDustKicker : public LimbWallContact {
public:
    engine::AssetRef<engine::Template> dustPrefab;

    static void Fields(engine::FieldList<SplitsDustKicker>& f);
    void OnCollisionEnter(const engine::Collision& collision) override;
};
