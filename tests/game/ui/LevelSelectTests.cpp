/*
 * Fills the level select from chosen progress and checks which slots open, what they show and how
 * paging and the dojo tips move. Show sets the mode and arena and then has UiManager rebuild the
 * active panel; the path helpers read the result from the scene objects. Stars must be set before
 * Show, since the slots are filled from the progress at that moment.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/Tips.h"
#include "tests/game/ui/MenuRun.h"

namespace {
class LevelSelect : public MenuRun {
protected:
    /// The level select of `mode` showing arena `arena` in the active panel.
    void Show(int mode, int arena) {
        // Shown needs every parent active, so the screen has to be on before any slot is checked.
        ui->SetChildActive("Levels", true);
        levels->currentModeIndex = mode;
        ui->showingDojo = false;
        ui->viewingArenaIndex = arena;
        ui->SetupLevels(true, 0);
    }
    // Slots are counted from 0 in the tests, but their objects are named from 1.
    std::string Slot(int j) const { return "Levels/Arena Panel/" + ui->ActiveLevelGroupName() + "/Level Buttons/" + std::to_string(j + 1); }
    bool Open(int j) const { return Interactable(Slot(j) + "/Button") && !Shown(Slot(j) + "/Button/Parts/Lock"); }
    std::string SlotText(int j) const { return At(Slot(j) + "/Button/Parts/Text")->GetComponent<engine::Text>()->text; }
};

struct LockCase {
    int mode;
    int tutorialStars, firstLevelStars;
    bool firstOpen, secondOpen;
};
class Locks : public LevelSelect, public ::testing::WithParamInterface<LockCase> {};
}  // namespace

TEST_P(Locks, ALevelOpensOnceTheOneBeforeItHasAStar) {
    const LockCase c = GetParam();
    // The tutorial is arena 0, level 0 of mode 0. It holds back the first slot of mode 0 only:
    // mode 1 opens that slot with no tutorial star.
    SetStars(0, 0, 0, c.tutorialStars);
    SetStars(c.mode, 1, 0, c.firstLevelStars);
    Show(c.mode, 1);
    EXPECT_EQ(Open(0), c.firstOpen);
    EXPECT_EQ(Open(1), c.secondOpen);
    EXPECT_EQ(Shown(Slot(0) + "/Button/Parts/Stars"), c.firstOpen);
}

INSTANTIATE_TEST_SUITE_P(Progress, Locks,
                         ::testing::Values(LockCase{0, 0, 0, false, false}, LockCase{0, 1, 0, true, false},
                                           LockCase{0, 1, 2, true, true}, LockCase{1, 0, 0, true, false},
                                           LockCase{1, 0, 1, true, true}));

TEST_F(LevelSelect, LevelsCountOnAcrossArenasAndTheFirstLevelOfAnArenaWaitsForTheLastOfTheOneBefore) {
    const auto& arenas = levels->gameModes[0].arenas;
    ASSERT_GE(arenas.size(), 3u);
    int perArena = static_cast<int>(arenas[1].levels.size());
    Show(0, 2);
    // Slot 2 is the third level of arena 2, and arena 0 is not counted: with 9 levels in arena 1
    // it would read "Level 12".
    EXPECT_EQ(SlotText(2), "Level " + std::to_string(perArena + 3));
    EXPECT_FALSE(Open(0));
    SetStars(0, 1, perArena - 1, 1);
    Show(0, 2);
    EXPECT_TRUE(Open(0));
}

TEST_F(LevelSelect, SavedStarsFillTheSlotsStars) {
    // Without the tutorial star the first slot stays locked and its stars stay hidden.
    SetStars(0, 0, 0, 1);
    SetStars(0, 1, 0, 2);
    Show(0, 1);
    auto stars = At(Slot(0) + "/Button/Parts/Stars")->children();
    ASSERT_EQ(stars.size(), 3u);
    // Two saved stars fill indices 0 and 1, so index 2 is the first one left empty.
    EXPECT_TRUE(stars[1]->children()[1]->activeSelf());
    EXPECT_FALSE(stars[2]->children()[1]->activeSelf());
}

TEST_F(LevelSelect, TappingAnIconPagesToItsArenaInOneSlideAndTheActiveIconDoesNothing) {
    Show(0, 1);
    auto icons = At("Levels/Bottom Panel/Tracker")->children();
    ASSERT_GE(icons.size(), 3u);
    icons[0]->GetComponent<LevelIcon>()->ButtonPressed();
    EXPECT_EQ(ui->viewingArenaIndex, 1);
    // Icons start at arena 1, so index 2 leads to arena 3. The viewed arena changes at once, the
    // active panel only after the slide.
    icons[2]->GetComponent<LevelIcon>()->ButtonPressed();
    EXPECT_EQ(ui->viewingArenaIndex, 3);
    int before = ui->activeLevelGroupIndex;
    run.Seconds(1.5f);
    EXPECT_NE(ui->activeLevelGroupIndex, before) << "the filled panel became the one on show";
    EXPECT_TRUE(icons[2]->GetComponent<LevelIcon>()->isActive);
    EXPECT_FALSE(icons[0]->GetComponent<LevelIcon>()->isActive);
}

TEST_F(LevelSelect, TheDojoViewsTipsWrapAroundBothWays) {
    ui->SetChildActive("Levels", true);
    ui->showingDojo = true;
    ui->SetupLevels(true, 0);
    EXPECT_TRUE(Shown("Levels/Bottom Panel/Tips"));
    EXPECT_FALSE(Shown("Levels/Bottom Panel/Tracker"));
    // Tips are numbered from 1 to tipsAmount, so a step past the last lands on 1 and a step back
    // from 1 lands on the last.
    Tips::currentTip = Tips::tipsAmount;
    ui->ShowNextTip(1);
    EXPECT_EQ(Tips::currentTip, 1);
    ui->ShowNextTip(-1);
    EXPECT_EQ(Tips::currentTip, Tips::tipsAmount);
}
