// A player's versus set-up from the title screen of the real game: one arena and one size left
// on, the fight in that arena, and the same choice on the next start.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/UiManager.h"

namespace {
using States = GameManager::GameStates;
// Toggle appends a row and an option to this, so "arenas" and "forest" give the path ending in
// "Options/arenas/Row Options/forest".
constexpr const char* kRows = "VSSettings/Panel/Scroll Rect/Content/Options/";

class VersusFight : public ::testing::Test {
protected:
    // False when the object is missing, inactive in the hierarchy or refuses the click; after a
    // click, two frames run so that the game can react before the caller looks.
    bool Tap(const std::string& path) {
        engine::Object* o = UiManager::i->Child(path);
        if (!o || !o->activeInHierarchy() || !run.world->GetSystem<engine::UiSystem>()->Click(*o)) return false;
        run.Frames(2);
        return true;
    }
    // RunFor tests the condition before its first frame, so a menu already at rest costs no game
    // time.
    bool Settled() {
        return run.RunFor(10, [] { return !UiManager::i->inTransition; });
    }
    // Returns void because ASSERT_TRUE needs that to leave the function on failure.
    void Toggle(const std::string& row, const std::string& option) {
        ASSERT_TRUE(Tap(kRows + row + "/Row Options/" + option)) << row << "_" << option;
    }
    GameRun run;
};
}  // namespace

TEST_F(VersusFight, OneArenaAndOneSizeLeftOnGiveATwoPlayerFightThereAndStayChosen) {
    // Reaching the tutorial once on this save folder is enough for the second start to open at the
    // title screen, where the versus menu is.
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.RunUntil(States::Tutorial, 20));
    ASSERT_TRUE(run.Start(2));
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Tap("Main Menu/Modes/Scroll Rect/Content/Tabs Bottom/Tab 2"));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Tap("Main Menu/Modes/Scroll Rect/Content/Versus/Mode/Single/Mode/Unlocked/Options/Button"));
    ASSERT_TRUE(run.RunUntil(States::VSSettings, 10));
    ASSERT_TRUE(Settled());
    // One tap per option, the wanted one before the one to drop, so the row keeps a choice on in
    // between.
    Toggle("arenas", "forest");
    Toggle("arenas", "ruins");
    Toggle("arena size", "large");
    Toggle("arena size", "medium");
    ASSERT_TRUE(Tap("VSSettings/Bottom Panel/Fight"));
    ASSERT_TRUE(run.RunUntil(States::Round, 20));
    EXPECT_EQ(run.game().currentGameMode, GameManager::GameMode::TwoPlayer);
    // Compared by name, so the test does not depend on where Forest stands in the arena list.
    EXPECT_EQ(LevelsManager::i->WorldData(0).arenas.at(run.registry().arenaIndex).name, "Forest");
    EXPECT_EQ(run.registry().levelData.arenaSize, LevelData::ArenaSizes::Large);
    EXPECT_EQ(run.registry().teamTwoControllers.size(), 1u);

    // Start builds a new World but keeps the save folder, so the choices below must come from what
    // was saved.
    ASSERT_TRUE(run.Start(3));
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
    EXPECT_TRUE(run.game().vSSettings["arenas"]["forest"]);
    EXPECT_FALSE(run.game().vSSettings["arenas"]["ruins"]);
    EXPECT_TRUE(run.game().vSSettings["arena size"]["large"]);
    EXPECT_FALSE(run.game().vSSettings["arena size"]["medium"]);
}
