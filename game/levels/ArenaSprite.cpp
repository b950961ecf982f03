/*
 * Copies the loaded level's HUD circle base onto this object's image each time it is enabled, or
 * changes nothing when any piece is missing.
 */
#include "game/levels/ArenaSprite.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/core/LoadedLevelManager.h"

void ArenaSprite::OnEnable() {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    engine::Image* image = GetComponent<engine::Image>();
    if (!registry || !image || registry->arenaData.hudCircleBase.empty()) return;
    image->sprite = engine::SpriteRef(registry->arenaData.hudCircleBase);
}
