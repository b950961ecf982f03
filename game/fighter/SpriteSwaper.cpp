/*
 * Replaces the sprite on the object's renderer with the same-named one from the loaded sheet.
 * ShowSprite sets the picture name, SpriteSheetName picks the sheet, and Swap brings the two
 * together. LateUpdate repeats the swap, so a change of sheet shows without another ShowSprite
 * call.
 */
#include "game/fighter/SpriteSwaper.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

void SpriteSwaper::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    LoadSpriteSheet();
    Swap();
}

void SpriteSwaper::LoadSpriteSheet() {
    spriteSheet.clear();
    // Recorded before the load is tried, so a sheet that fails is not loaded again on each late
    // step; the next try comes when the wanted name changes.
    LoadedSpriteSheetName = SpriteSheetName;
    engine::RenderSystem* render = engine::CurrentRenderSystem();
    if (!render || SpriteSheetName.empty()) return;
    for (const auto& sprite : render->sprites().LoadSheet(kSheetFolder + SpriteSheetName + ".json"))
        spriteSheet.emplace(sprite->name, sprite);
}

std::shared_ptr<const engine::Sprite> SpriteSwaper::Find(const std::string& spriteName) const {
    auto it = spriteSheet.find(spriteName);
    return it == spriteSheet.end() ? nullptr : it->second;
}

void SpriteSwaper::ShowSprite(std::string spriteName) {
    shown_ = std::move(spriteName);
    if (LoadedSpriteSheetName != SpriteSheetName) LoadSpriteSheet();
    Swap();
}

void SpriteSwaper::LateUpdate() {
    if (LoadedSpriteSheetName != SpriteSheetName) LoadSpriteSheet();
    Swap();
}

// A name the wanted sheet lacks keeps the picture shown (logged once per sheet and name):
// every sheet used with a swapper must hold every picture name its animation shows.
void SpriteSwaper::Swap() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer || spriteSheet.empty()) return;
    // Until a picture has been named, the renderer's current sprite supplies the name. Once set,
    // shown_ changes only through ShowSprite.
    if (shown_.empty())
        if (const engine::Sprite* current = renderer->sprite.Get()) shown_ = current->name;
    if (shown_.empty()) return;
    auto it = spriteSheet.find(shown_);
    if (it == spriteSheet.end()) {
        if (reported_.insert(LoadedSpriteSheetName + "#" + shown_).second)
            engine::LogError("SpriteSwaper", object().Path(), ": sheet '", LoadedSpriteSheetName, "' has no sprite '",
                             shown_, "'");
        return;
    }
    // Compared by pointer, so same-named sprites from two sheets differ and the repeated calls
    // assign only on a real change.
    if (renderer->sprite.Get() != it->second.get()) renderer->sprite = engine::SpriteRef(it->second);
}
