/*
 * Looks up both fighters' colours and writes them to the five base and five scored slot images of
 * each player, found by child path.
 */
#include "game/ui/GameplayHud.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/fighter/HumanidController.h"

namespace {
constexpr float kEmptySlotWhiteBlend = 0.2f;

void Tint(engine::Object* slot, engine::Color c) {
    // Alpha is set to 0 whatever the colour's own alpha. A missing slot or one without an image is
    // skipped.
    if (auto* image = slot ? slot->GetComponent<engine::Image>() : nullptr) image->color = {c.r, c.g, c.b, 0};
}
}  // namespace

void GameplayHud::ColorHud() {
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    for (int p = 1; p <= 2; ++p) {
        HumanidController* fighter = p == 1 ? game->Player1() : game->Player2();
        if (!fighter) continue;  // no fighter yet: the slots keep their colours
        engine::Color c = fighter->Color();
        // Each channel moves a fifth of the way to 1: 0.5 becomes 0.6.
        engine::Color light = engine::Lerp(c, engine::Color::White(), kEmptySlotWhiteBlend);
        std::string player = "Player " + std::to_string(p);
        for (int slot = 1; slot <= 5; ++slot) {
            Tint(object().FindChild(player + "/Points Base/" + std::to_string(slot)), light);
            Tint(object().FindChild(player + "/Points Scored/" + std::to_string(slot)), c);
        }
    }
}
