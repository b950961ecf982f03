/*
 * Keeps the text's first colours and recolours from them on every enable, so repeated shifts never
 * add up.
 */
#include "game/ui/UIText.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Utils.h"

void UIText::Awake() {
    if (auto* text = GetComponent<engine::Text>()) {
        initialColor_ = text->color;
        initialOutlineColor_ = text->outlineColor;
    }
}

void UIText::OnEnable() {
    if (const LoadedLevelManager* level = LoadedLevelManager::I())
        DoHueShift(static_cast<float>(level->arenaData.uIHueShift));
}

void UIText::DoHueShift(float hueShift) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Read before the colour is replaced, so a fade in progress keeps its alpha.
    float alpha = text->color.a;
    // A shift of 90 degrees passes -0.25 of a turn.
    text->color = Quor::Utils::ColorShift(initialColor_, -hueShift / 360.f, 0, 0);
    if (alpha != 0) text->color.a = alpha;
    if (text->outlineWidth != 0) text->outlineColor = Quor::Utils::ColorShift(initialOutlineColor_, -hueShift / 360.f, 0, 0);
}
