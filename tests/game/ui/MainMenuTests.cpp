/*
 * Drives the main menu of a returning player and checks the mode cards, the tabs, the settings
 * panel and the ways into a fight. MenuRun stops on the title screen with no transition running;
 * tests then change progress, unlocks or settings and either call UiManager or tap a button
 * through the UI system. Cards show changed data only after their setup method has run again, so
 * the data is changed first. Tests that start a fight follow the game state until the expected one
 * is reached.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/DailySeed.h"
#include "game/levels/CompManager.h"
#include "game/seams/InfoManager.h"
#include "tests/game/ui/MenuRun.h"

namespace {
// The trailing slash lets a card's name be appended directly.
constexpr const char* kCards = "Main Menu/Modes/Scroll Rect/Content/Single/Mode/";
constexpr const char* kClassicPlay = "Main Menu/Modes/Scroll Rect/Content/Single/Mode/Classic/Mode/Unlocked/1P Button/Button";

class MainMenu : public MenuRun {
protected:
    // A part without a Text component reads as empty, but the part itself must exist because the
    // result of At is not checked.
    std::string CardText(const std::string& card, const char* part) {
        auto* text = At(kCards + card + "/Mode/" + part)->GetComponent<engine::Text>();
        return text ? text->text : "";
    }
    // A locked card's Unlocked part is hidden through its alpha, so checking whether the object is
    // active would not tell the two states apart.
    float UnlockedAlpha(const std::string& card) {
        return At(kCards + card + "/Mode/Unlocked")->GetComponent<engine::CanvasGroup>()->alpha;
    }
};

struct CardCase {
    int classicStars;   // stars won on mode 0's first level
    bool secondUnlocked;
    size_t modes;       // campaign modes left in the catalogue
};
class CardStates : public MainMenu, public ::testing::WithParamInterface<CardCase> {};
}  // namespace

TEST_P(CardStates, FollowStarsUnlocksAndTheCatalogue) {
    const CardCase c = GetParam();
    SetStars(0, 1, 0, c.classicStars);
    InfoManager::i->modeUnlockDone[levels->gameModes[1].modeName] = c.secondUnlocked;
    // Taken by value before the list is cut, so the star price stays readable whatever resize
    // removes.
    const WorldData second = levels->gameModes[1];
    levels->gameModes.resize(c.modes);
    // Counted after the cut, so the total passed on belongs to the same catalogue the cards are
    // built from.
    int total = levels->GetNumberOfStarsAchievedAllModes();
    ui->SetupCampaignModes(total);

    EXPECT_EQ(Interactable(std::string(kCards) + "Classic/Mode/Unlocked/Levels/Button"), c.classicStars > 0)
        << "the classic card's level select opens once it has a star";
    EXPECT_EQ(CardText("Classic", "Unlocked/Text"), std::to_string(levels->GetNumberOfStarsAchieved(0)) + " / " +
                                                        std::to_string(levels->GetNumberOfAchievableStars(0)) +
                                                        " <sprite index=2>");
    // The card's name is taken from its place in the list, where the second child belongs to mode
    // 1.
    std::string card = At(kCards)->children()[1]->name;
    EXPECT_EQ(Shown(std::string(kCards) + card + "/Mode/Locked"), !c.secondUnlocked);
    EXPECT_FLOAT_EQ(UnlockedAlpha(card), c.secondUnlocked ? 1.f : 0.f);
    if (!c.secondUnlocked) {
        EXPECT_EQ(CardText(card, "Locked/Text"),
                  std::to_string(total) + " / " + std::to_string(second.starsToUnlock) + " <size=125%><sprite index=0>");
    }
    // The fourth card is the last, so a catalogue of three modes leaves it without one and it must
    // show Coming Soon in place of its mode.
    std::string last = At(kCards)->children().back()->name;
    EXPECT_EQ(Shown(std::string(kCards) + last + "/Coming Soon"), c.modes < 4) << "a card without a mode";
    EXPECT_EQ(Shown(std::string(kCards) + last + "/Mode"), c.modes >= 4);
}

INSTANTIATE_TEST_SUITE_P(Stars, CardStates,
                         ::testing::Values(CardCase{0, false, 4}, CardCase{2, false, 4}, CardCase{3, true, 4},
                                           CardCase{1, false, 3}));

TEST_F(MainMenu, TheTabsShowOneListAndIndentTheOthers) {
    const std::string content = "Main Menu/Modes/Scroll Rect/Content/";
    ui->MainMenuTabPressed(1);
    EXPECT_TRUE(Shown(content + "Comp"));
    EXPECT_FALSE(Shown(content + "Single"));
    // Pressing a tab moves it under Tabs Top and the others under Tabs Bottom, so a tab's path
    // depends on which one is chosen. The chosen tab cannot be pressed again.
    EXPECT_EQ(At(content + "Tabs Top")->children().front()->name, "Tab 1");
    EXPECT_FALSE(Interactable(content + "Tabs Top/Tab 1"));
    EXPECT_TRUE(Interactable(content + "Tabs Bottom/Tab 0"));
    // substr drops the trailing slash to name the content object itself. Its width has to remain
    // 340 after the tabs have been moved.
    EXPECT_FLOAT_EQ(At(content.substr(0, content.size() - 1))->GetComponent<engine::RectTransform>()->rect().size().x, 340);
    float selectedX = At(content + "Tabs Top/Tab 1")->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    float otherX = At(content + "Tabs Bottom/Tab 0")->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    EXPECT_GT(otherX, selectedX) << "tabs not chosen stand indented";
    ui->MainMenuTabPressed(0);
    EXPECT_TRUE(Shown(content + "Single"));
    EXPECT_EQ(At(content + "Tabs Top")->children().size(), 1u);
}

TEST_F(MainMenu, ClickingPlayOnTheClassicCardStartsTheNextCampaignFight) {
    // With the tutorial beaten, the next fight is arena 1, level 0, which counts as level number
    // 1.
    SetStars(0, 0, 0, 1);  // the tutorial is done
    ASSERT_TRUE(Shown(kClassicPlay));
    Tap(kClassicPlay);
    EXPECT_EQ(run.game().currentGameMode, GameManager::GameMode::OnePlayer);
    ASSERT_TRUE(run.RunUntil(States::Round, 900));
    EXPECT_EQ(run.registry().arenaIndex, 1);
    EXPECT_EQ(run.registry().levelIndex, 0);
    EXPECT_EQ(run.registry().levelNumber, 1);
    EXPECT_EQ(run.registry().levelData.name, levels->gameModes[0].arenas[1].levels[0].name);
    EXPECT_FALSE(Shown("Main Menu"));
}

TEST_F(MainMenu, AModeWithEveryLevelBeatenOpensItsLevelSelect) {
    // One star is enough to count as beaten, so this leaves no next level to start and the press
    // has to lead to the level select.
    for (auto& arena : run.game().GetLevelProgressData(1))
        for (auto& level : arena) level.starsAchieved = 1;
    ui->OnePlayerPressed(1);
    ASSERT_TRUE(run.RunUntil(States::Levels));
    EXPECT_EQ(levels->currentModeIndex, 1);
    EXPECT_TRUE(Shown("Levels"));
    EXPECT_EQ(run.game().currentGameMode, GameManager::GameMode::OnePlayer) << "no fight was started";
}

TEST_F(MainMenu, TheSettingsPanelEditsInMemoryAndOnlyItsBackButtonSaves) {
    Tap("Main Menu/Left Buttons/Settings");
    ASSERT_TRUE(run.RunUntil(States::Settings));
    // The panel's own slide must be over before its controls are used.
    SettleScreens();
    // Set before the slider moves, because the playing volume is the product of the two: 0.8 · 0.5
    // = 0.4. The store later receives the slider's 0.5, not the product.
    run.game().initialPlaylistVolume = 0.8f;
    // The default of -1 makes the later comparison hold whether or not a music volume was stored
    // before.
    float saved = run.store().LoadFloat("music", -1);
    auto* slider = At("Settings/Panel/Music/Slider")->GetComponent<engine::Slider>();
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(run.world->GetSystem<engine::AudioSystem>()->playlistMasterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(run.store().LoadFloat("music", -1), saved) << "not saved while the panel is open";
    Tap("Settings/Panel/Back Button");
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    EXPECT_FLOAT_EQ(run.store().LoadFloat("music", -1), 0.5f);
}

TEST_F(MainMenu, TheDailyCompetitionStartsOnTheSeedOfTheUtcDay) {
    ui->CompPlayPressed(0);
    std::optional<int64_t> today = DailySeed::BaseSeed(0);
    // The seed is optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(CompManager::I()->baseSeed[0], *today);
    EXPECT_EQ(run.game().currentGameMode, GameManager::GameMode::Comp);
    EXPECT_TRUE(run.RunUntil(States::RoundSetup, 900));
    EXPECT_FALSE(Shown("Main Menu"));
}

TEST_F(MainMenu, TheVersusCardsPlayIsOffAndItsAlertShownWhileASavedRowHasNothingOn) {
    const std::string card = "Main Menu/Modes/Scroll Rect/Content/Versus/Mode/Single/Mode/Unlocked/";
    // Turning off the one size that is on empties this row, and a single empty row is enough to
    // disable Play.
    run.game().vSSettings["arena size"]["medium"] = false;
    ui->SetupVersusModes();
    EXPECT_FALSE(Interactable(card + "Play/Button"));
    // The alert's own flag is read, so the result does not depend on whether the Versus list is
    // the tab on show.
    EXPECT_TRUE(At(card + "Options/Alert")->activeSelf());
    run.game().vSSettings["arena size"]["medium"] = true;
    ui->SetupVersusModes();
    EXPECT_TRUE(Interactable(card + "Play/Button"));
    EXPECT_FALSE(At(card + "Options/Alert")->activeSelf());
}
