// The versus set-up screen on the real screens: rows that must keep an option, exclusive
// partners, dependency lines, random badges, and the draw taking only what is on the panel.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "tests/game/ui/MenuRun.h"

namespace {
// Ends in a slash so that a row name can be appended directly, as Option does.
constexpr const char* kRows = "VSSettings/Panel/Scroll Rect/Content/Options/";
constexpr const char* kFight = "VSSettings/Bottom Panel/Fight";

// Each test starts on the set-up screen, reached by the menu tab and a tap on the Versus button as
// a player would. Option turns a row and an option into an object path, Toggle taps it, and the
// two readers look at different sides: On at the stored setting, Selected at what the screen
// draws. A test that checks both catches the two drifting apart.
class VersusSetup : public MenuRun {
protected:
    void SetUp() override {
        MenuRun::SetUp();
        ui->MainMenuTabPressed(2);
        SettleScreens();
        Tap("Main Menu/Modes/Scroll Rect/Content/Versus/Mode/Single/Mode/Unlocked/Options/Button");
        ASSERT_TRUE(run.RunUntil(States::VSSettings));
        SettleScreens();
    }
    std::string Option(const std::string& row, const std::string& option) { return kRows + row + "/Row Options/" + option; }
    void Toggle(const std::string& row, const std::string& option) { Tap(Option(row, option)); }
    bool On(const std::string& row, const std::string& option) { return run.game().vSSettings[row][option]; }
    bool Selected(const std::string& row, const std::string& option) { return Shown(Option(row, option) + "/Selected"); }
};
}  // namespace

TEST_F(VersusSetup, SwitchingOffTheLastOptionOfARowTurnsTheFightButtonOffUntilOneIsOnAgain) {
    ASSERT_TRUE(On("arena size", "medium"));
    ASSERT_TRUE(Interactable(kFight));
    // Medium is the only size on at this point, so the tap leaves the row empty. The tap itself is
    // accepted; it is the Fight button that locks.
    Toggle("arena size", "medium");
    EXPECT_FALSE(On("arena size", "medium"));
    EXPECT_FALSE(Selected("arena size", "medium"));
    EXPECT_TRUE(Shown(Option("arena size", "medium") + "/Parts/Dim"));
    EXPECT_FALSE(Interactable(kFight));
    // One size on is enough to fight and leaves nothing to draw, so the row has no random badge;
    // small then makes it two, and the badge appears on the row and on the Fight button.
    Toggle("arena size", "large");
    EXPECT_TRUE(Interactable(kFight));
    EXPECT_FALSE(Shown(std::string(kRows) + "arena size/Random"));
    Toggle("arena size", "small");
    EXPECT_TRUE(Shown(std::string(kRows) + "arena size/Random")) << "two sizes on: the row is drawn at random";
    EXPECT_TRUE(Shown(std::string(kFight) + "/Parts/Random"));
}

TEST_F(VersusSetup, ExclusivePartnersSwitchEachOtherOffOnlyWhenOneIsSwitchedOn) {
    ASSERT_TRUE(On("opponent", "human"));
    ASSERT_FALSE(On("opponent", "bots"));
    // The row goes from human only, to bots only, to nothing, to human only. The middle step shows
    // that the exclusion works only on switching on: bots going off does not bring human back, so
    // the row is empty and the fight is locked.
    Toggle("opponent", "bots");
    EXPECT_TRUE(On("opponent", "bots"));
    EXPECT_FALSE(On("opponent", "human")) << "both on would give team two to the AI behind two-player buttons";
    EXPECT_FALSE(Selected("opponent", "human"));
    Toggle("opponent", "bots");
    EXPECT_FALSE(On("opponent", "human")) << "switching one off leaves its partner as it was";
    EXPECT_FALSE(Interactable(kFight));
    Toggle("opponent", "human");
    EXPECT_TRUE(On("opponent", "human"));
    EXPECT_TRUE(Interactable(kFight));
}

TEST_F(VersusSetup, AMasterOptionWithoutItsRequiredSizesDrawsOneLinePerSizeAndBlocksTheFight) {
    // Small goes on before medium goes off, so the arena size row is never empty and the later
    // lock can only come from 3v3.
    Toggle("arena size", "small");
    Toggle("arena size", "medium");  // only small is on now
    ASSERT_TRUE(Interactable(kFight));
    Toggle("fighters", "3v3");
    EXPECT_FALSE(Interactable(kFight));
    const std::string master = Option("fighters", "3v3");
    ASSERT_TRUE(Shown(master + "/Master1"));
    ASSERT_TRUE(Shown(master + "/Master2")) << "the second marker is made from Master1";
    const engine::Object* lines = At("VSSettings/Panel/Scroll Rect/Content/Lines");
    int shownLines = 0;
    // Adds one for each line object that is switched on, so lines that exist but are hidden do not
    // count.
    for (const engine::Object* line : lines->children()) shownLines += line->activeSelf();
    EXPECT_EQ(shownLines, 2);

    // Large alone clears both markers and both lines while medium stays off: any one of the
    // required sizes satisfies the master option.
    Toggle("arena size", "large");
    EXPECT_TRUE(Interactable(kFight));
    EXPECT_FALSE(Shown(master + "/Master1"));
    EXPECT_FALSE(Shown(master + "/Master2"));
    for (const engine::Object* line : lines->children()) EXPECT_FALSE(line->activeSelf());
}

TEST_F(VersusSetup, TheDrawTakesOnlyOptionsThatAreOnAndOnThePanel) {
    Toggle("arenas", "city");
    Toggle("arenas", "dunes");
    Toggle("arenas", "ruins");  // city and dunes are on
    // Written straight into the settings, past the screen, so the option is on without having a
    // button.
    run.game().vSSettings["arenas"]["moon"] = true;  // a saved word the panel does not offer
    EXPECT_FALSE(ui->CheckVSSettingsRequired(false));
    std::set<std::string> drawn;
    // Each seed restarts the generator for a single draw. The set must match exactly, so 200 draws
    // have to produce both city and dunes, and one moon or ruins would fail the test.
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        drawn.insert(run.game().GetRandomAvailableOptions("arenas"));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"city", "dunes"}));
}

TEST_F(VersusSetup, TheBackButtonSavesTheChoiceInItsStoredOrderAndTheNextStartShowsIt) {
    Toggle("arenas", "forest");
    Toggle("arenas", "ruins");
    // Rows are collected in iteration order into a vector, not a set, so a save or load that
    // reorders them fails the comparison below.
    std::vector<std::string> order;
    for (const auto& [row, options] : run.game().vSSettings) order.push_back(row);
    Tap("VSSettings/Bottom Panel/Back");
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));

    // A second start stands for the player coming back later. The pointer system is added to the
    // world by hand after it.
    run.Start("boot");
    run.world->AddSystem<engine::UiSystem>(*run.world);
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    std::vector<std::string> again;
    for (const auto& [row, options] : run.game().vSSettings) again.push_back(row);
    EXPECT_EQ(again, order);
    // Forest was switched on and ruins off, so both directions of a change must survive the
    // restart.
    EXPECT_TRUE(run.game().vSSettings["arenas"]["forest"]);
    EXPECT_FALSE(run.game().vSSettings["arenas"]["ruins"]);
}

TEST_F(VersusSetup, TheEscapeKeyLeavesLikeTheBackButton) {
    auto& input = run.world->AddSystem<engine::InputSystem>(*run.world);
    Toggle("arenas", "city");
    ASSERT_TRUE(input.Press("escape"));
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    // Reads the saved entry from the store rather than the game's own settings, which would hold
    // city even if nothing had been saved.
    EXPECT_TRUE(run.store().LoadJson("VSSettings").value()["arenas"]["city"].get<bool>()) << "saved as by Back";
}
