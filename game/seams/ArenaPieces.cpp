/*
 * Mirrors left-facing spikes and removes sloped ice from arenas that are not Medium.
 */
#include "game/seams/ArenaPieces.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/LoadedLevelManager.h"

void Spikes::SetupFacing(HumanidTypes::FacingSide facingSide) {
    facing = facingSide;
    if (facingSide != HumanidTypes::FacingSide::Left) return;
    engine::Vec3 scale = transform().localScale();
    // Negates the current scale, so a second Left call would turn the piece back.
    transform().SetLocalScale({-scale.x, scale.y, scale.z});
}

void Ice::Initialize(HumanidTypes::FacingSide) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    // Flat ice stays in any arena, as does sloped ice without a registry.
    if (!slopped() || !registry || registry->levelData.arenaSize == LevelData::ArenaSizes::Medium) return;
    beingDestroyed = true;
    object().world().Destroy(&object());
}
