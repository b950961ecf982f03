/*
 * Tints the attachment by overwriting red, green and blue in place, so a later call fully replaces
 * an earlier colour.
 */
#include "game/fighter/PlayerColoredAttachment.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

void PlayerColoredAttachment::CustomizeColor(engine::Color customColor) {
    for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->color = {customColor.r, customColor.g, customColor.b, sprite->color.a};
    }
}
