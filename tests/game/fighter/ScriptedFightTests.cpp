#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/PlayerInput.h"
#include "tests/game/combat/CombatWorld.h"

using namespace engine;

namespace {
/// `frames` frames with fighter one's buttons held as given ("", "O", "D" or "OD").
struct Held {
    const char* buttons;
    int frames;
};
}  // namespace

// Two fighters two metres apart, both switched on; only fighter one's buttons are pressed.
TEST(ScriptedFight, ADashThenAPunchKnocksTheStandingFighterOut) {
    CombatWorld arena;
    arena.SpawnPair(2.0f);
    arena.Frames(60);  // both settle on their feet
    arena.one->Activate(false);
    arena.two->Activate(false);
    auto* buttons = arena.one->GetComponent<PlayerInput>();
    auto play = [&](const std::vector<Held>& script) {
        for (const Held& held : script) {
            const std::string on = held.buttons;
            for (int i = 0; i < held.frames && !arena.two->isKnockedOut; ++i) {
                buttons->SetOffenseDown(on.find('O') != std::string::npos);
                buttons->SetDefenseDown(on.find('D') != std::string::npos);
                arena.Frames(1);
            }
        }
    };
    const float start = arena.one->root->position().x;
    play({{"O", 2}, {"", 2}, {"O", 3}, {"", 22}});  // a double tap dashes in
    EXPECT_GT(arena.one->root->position().x - start, 0.4f);
    EXPECT_FALSE(arena.two->isKnockedOut);
    play({{"O", 4}, {"", 40}});  // a short press and release punches
    EXPECT_TRUE(arena.two->isKnockedOut);
    EXPECT_FALSE(arena.one->isKnockedOut);
    EXPECT_EQ(arena.one->strikeIndex, static_cast<int>(CombatTypes::Strikes::DefaultOffenseUp));
}
