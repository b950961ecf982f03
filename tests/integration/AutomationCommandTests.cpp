// The automation commands outside checks drive the game with, run against the whole game:
// each answers ok only when the thing happened.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "UiCommands.h"
#include "engine/sdk/console/Console.h"
#include "game/core/CoreCommands.h"
#include "game/core/DebugCommands.h"
#include "game/levels/LevelsManager.h"
#include "engine/ui/UiSystem.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/UiManager.h"

namespace {
using States = GameManager::GameStates;

// Boot must come first in each test: until then console is null and Run and Debug have no game to
// work on. Every command then goes through the console as a line of text, and the tests compare
// its answer with the game's own state.
class Automation : public ::testing::Test {
protected:
    void Boot(int seed) {
        ASSERT_TRUE(run.Start(seed));
        console = run.world->GetSystem<engine::Console>();
        ASSERT_NE(console, nullptr);
        RegisterCoreCommands(*console);
        RegisterDebugCommands(*console);
        RegisterUiCommands(*run.world, *console);
        // A start may lead to the tutorial or to the title screen, and either counts as booted.
        // The instance is tested first because the condition may be asked before a GameManager
        // exists.
        ASSERT_TRUE(run.RunFor(20, [&] {
            return GameManager::i && (run.game().currentState == States::Tutorial ||
                                      run.game().currentState == States::TitleScreen);
        }));
    }
    engine::CommandResult Run(const std::string& line) { return console->Execute(line); }
    GameManagerDebug& Debug() { return *run.game().GetComponent<GameManagerDebug>(); }

    GameRun run;
    engine::Console* console = nullptr;
};
}  // namespace

TEST_F(Automation, PlayBuildsTheCatalogueLevelAsAOnePlayerFightAndFightersReportsBothTeams) {
    Boot(3);
    // The same indices as the command: world 0, arena 2, level 4. Reading the catalogue here keeps
    // the test free of level names and team sizes.
    const LevelData& wanted = LevelsManager::i->WorldData(0).arenas.at(2).levels.at(4);
    engine::CommandResult played = Run("play 0 2 4");
    ASSERT_TRUE(played.ok) << played.error;
    ASSERT_TRUE(run.RunUntil(States::Round, 20));
    EXPECT_EQ(run.game().currentGameMode, GameManager::GameMode::OnePlayer);
    EXPECT_EQ(run.registry().arenaIndex, 2);
    EXPECT_EQ(run.registry().levelIndex, 4);
    EXPECT_EQ(run.registry().levelData.name, wanted.name);

    engine::CommandResult fighters = Run("fighters");
    ASSERT_TRUE(fighters.ok) << fighters.error;
    const engine::Json& list = fighters.data["fighters"];
    // The list holds team one first and team two last, so front and back are enough to check the
    // team numbers, and that team one stands to the left of team two.
    ASSERT_EQ(list.size(), wanted.teamOnePrefabs.size() + wanted.teamTwoPrefabs.size());
    EXPECT_EQ(list.front()["team"], 1);
    EXPECT_EQ(list.back()["team"], 2);
    EXPECT_LT(list.front()["position"][0].get<float>(), list.back()["position"][0].get<float>());
    EXPECT_FALSE(list.front()["knockedOut"].get<bool>());

    // Each line has one index out of range, in turn the level, the arena and the world, so a
    // missing bounds check on any of the three shows by itself.
    for (const char* wrong : {"play 0 2 99", "play 0 99 0", "play 9 0 0"}) EXPECT_FALSE(Run(wrong).ok) << wrong;
}

TEST_F(Automation, DebugSetsOneSwitchByNameAndRefusesUnknownNamesAndWrongValuesWithoutChangingIt) {
    Boot(4);
    EXPECT_TRUE(Run("debug debugComp true").ok);
    EXPECT_TRUE(Debug().debugComp);
    // A ten-digit value that still fits a signed 32-bit integer, whose top is 2147483647.
    EXPECT_TRUE(Run("debug debugCompBaseSeed 2026010100").ok);
    EXPECT_EQ(Debug().debugCompBaseSeed, 2026010100);

    // A word where a number is due must be refused before anything is written, so the seed set
    // above has to be unchanged.
    EXPECT_FALSE(Run("debug debugCompBaseSeed soon").ok);
    EXPECT_EQ(Debug().debugCompBaseSeed, 2026010100);
    EXPECT_FALSE(Run("debug noSuchSwitch 1").ok);
}

TEST_F(Automation, UiReportsAHiddenSliderAndSlideMovesItOnlyOnceItsScreenShows) {
    Boot(5);
    // The slider is reached from the main menu, so a game that booted into the tutorial is sent to
    // the title screen first.
    if (run.game().currentState != States::TitleScreen) {
        ASSERT_TRUE(Run("debug debugLevel false").ok);
        run.game().transitionTo = GameManager::FSMTransitionTo::TitleScreen;
        ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
    }
    const std::string slider = "UiManager/Settings/Panel/Sound/Slider";
    // A hidden object is still found: ui answers ok and reports it inactive, while slide refuses
    // to move it. A path that leads nowhere is an error even for ui.
    engine::CommandResult hidden = Run("ui \"" + slider + "\"");
    ASSERT_TRUE(hidden.ok) << hidden.error;
    EXPECT_FALSE(hidden.data["active"].get<bool>());
    EXPECT_FALSE(hidden.data["interactable"].get<bool>());
    EXPECT_FALSE(Run("slide \"" + slider + "\" 0.25").ok);
    EXPECT_FALSE(Run("ui \"UiManager/Settings/No Such Thing\"").ok);

    // The state changes before the screens have finished moving, so the test waits for the
    // transition to end before clicking, and again after Settings is reached, before it expects
    // the slider to be interactable.
    ASSERT_TRUE(run.RunFor(10, [&] { return !UiManager::i->inTransition; }));
    engine::Object* settings = UiManager::i->Child("Main Menu/Left Buttons/Settings");
    ASSERT_NE(settings, nullptr);
    std::string why;
    // The click goes through the pointer system instead of setting the state, so the Settings
    // button itself has to work; why carries the reason when it does not.
    ASSERT_TRUE(run.world->GetSystem<engine::UiSystem>()->Click(*settings, why)) << why;
    ASSERT_TRUE(run.RunUntil(States::Settings, 10));
    ASSERT_TRUE(run.RunFor(10, [&] { return !UiManager::i->inTransition; }));

    engine::CommandResult shown = Run("ui \"" + slider + "\"");
    ASSERT_TRUE(shown.ok) << shown.error;
    EXPECT_TRUE(shown.data["active"].get<bool>());
    EXPECT_TRUE(shown.data["interactable"].get<bool>());
    const engine::Json& rect = shown.data["rect"];
    const engine::Vec2 screen = run.world->GetSystem<engine::UiSystem>()->screenSize();
    EXPECT_GT(rect["width"].get<float>(), 0);
    // The left edge must not be below 0 nor the right edge, x plus width, beyond the screen width,
    // so a caller can aim inside the rectangle horizontally.
    EXPECT_GE(rect["x"].get<float>(), 0);
    EXPECT_LE(rect["x"].get<float>() + rect["width"].get<float>(), screen.x);
    engine::CommandResult slid = Run("slide \"" + slider + "\" 0.25");
    ASSERT_TRUE(slid.ok) << slid.error;
    // Checks the game's setting and not the handle, so a slider that moves without passing its
    // value on fails.
    EXPECT_FLOAT_EQ(run.game().floatSettings["sound"], 0.25f);
}
