// The how-to-play screen of the real game, entered as a player does (Dojo, then its fifth
// card): the page arrows wrap both ways and steer the demonstrating AI's tree, and taking
// over hands the fighter and the screen's fight buttons to the player with one report.
#include <gtest/gtest.h>

#include "engine/graph/GraphSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Text.h"
#include "game/ai/AiInput.h"
#include "game/fighter/HumanidController.h"
#include "game/ui/HowToPlay.h"
#include "tests/game/ui/MenuRun.h"

namespace {
class HowToPlayRun : public MenuRun {
protected:
    void SetUp() override {
        MenuRun::SetUp();
        // The analytics system is added before the screen is opened, so that it is there to record
        // what the screen reports.
        analytics = &run.world->AddSystem<engine::Analytics>();
        // The flag is static and outlives the world, so TearDown clears it again. Left set, it
        // would carry over into tests that have no analytics system.
        GameManager::analyticsReady = true;
        Tap("Main Menu/Left Buttons/Dojo");
        ASSERT_TRUE(run.RunUntil(States::Levels));
        SettleScreens();
        // The card's path contains the name of the active level group, which is known only once
        // the levels screen is up.
        Tap("Levels/Arena Panel/" + ui->ActiveLevelGroupName() + "/Level Buttons/5/Button");
        ASSERT_TRUE(run.RunUntil(States::HowToPlay)) << engine::EnumToString(run.game().currentState);
        SettleScreens();
        screen = At("How To Play")->GetComponent<HowToPlay>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { GameManager::analyticsReady = false; }
    int BoardPage() const {
        // A missing entry gives -1, which is no page index, so an unwritten blackboard cannot pass
        // for page 0.
        return engine::Graphs().GlobalBlackboard("Tutorial").GetInt("currentTutorialIndex").value_or(-1);
    }
    std::string Counter() { return At("How To Play/Panel/Page Number")->GetComponent<engine::Text>()->text; }
    int TakeOverEvents() const {
        int n = 0;
        // Counts by name, because other events may be recorded in the same list.
        for (const engine::AnalyticsEvent& e : analytics->events()) n += e.name == "take_over";
        return n;
    }
    /// Whether the demonstrating AI holds both buttons at once within `frames`.
    bool AiDoesTheSplits(int frames) {
        // Stops at the first frame with both buttons down. A false result means that no frame of
        // the span had them together, so it takes the full count of frames.
        for (int f = 0; f < frames; ++f) {
            run.Frames(1);
            // The pointer is used without a check, so player 1 must carry an AiInput even while a
            // person controls the fighter. The take-over test relies on this.
            const AiInput* ai = run.game().Player1()->GetComponent<AiInput>();
            if (ai->offenseDown && ai->defenseDown) return true;
        }
        return false;
    }
    HowToPlay* screen = nullptr;
    engine::Analytics* analytics = nullptr;
};
}  // namespace

TEST_F(HowToPlayRun, PageArrowsWrapBothWaysAndTheBoardFollows) {
    // The counter shown to the player starts at 1 and the board's index at 0: index 0 reads 1/5
    // and index 4 reads 5/5.
    EXPECT_EQ(Counter(), "1/5");
    EXPECT_EQ(BoardPage(), 0);
    Tap("How To Play/Panel/Prev Button");
    EXPECT_EQ(screen->currentPageIndex, 4);
    EXPECT_EQ(Counter(), "5/5");
    EXPECT_EQ(BoardPage(), 4);
    Tap("How To Play/Panel/Next Button");
    EXPECT_EQ(Counter(), "1/5");
    EXPECT_EQ(BoardPage(), 0);
}

TEST_F(HowToPlayRun, TheDemonstrationTreeDoesThePagesMove) {
    // The first page has to go the whole span without the splits. Otherwise the success after the
    // page change could come from the same behaviour on both pages.
    EXPECT_FALSE(AiDoesTheSplits(300)) << "the punch page punches";
    Tap("How To Play/Panel/Next Button");
    EXPECT_TRUE(AiDoesTheSplits(300)) << "the splits page does the splits";
}

TEST_F(HowToPlayRun, TakingOverHandsTheFighterToThePlayerAndReportsOnce) {
    // Taking over on the second page makes the reported number meaningful: index 1 differs both
    // from a zero default and from the displayed page number 2.
    Tap("How To Play/Panel/Next Button");
    Tap("How To Play/Take Over/Button");
    EXPECT_TRUE(screen->takeOver);
    EXPECT_TRUE(Shown("How To Play/Take Over/Button/Parts/Icon 2"));
    EXPECT_FALSE(Shown("How To Play/Take Over/Button/Parts/Icon"));
    ASSERT_EQ(TakeOverEvents(), 1);
    // The count above guarantees that the list is not empty, and the take-over must be its newest
    // event.
    const engine::AnalyticsEvent& e = analytics->events().back();
    ASSERT_EQ(e.parameters.size(), 1u);
    EXPECT_EQ(e.parameters[0].name, "take_over_page");
    // The value is a variant, and std::get throws if it holds another type, so this checks the
    // integer type along with the number.
    EXPECT_EQ(std::get<int64_t>(e.parameters[0].value), 1);
    // The hand-over is not finished at the tap. Three seconds let it complete before the fighter
    // is inspected, and the way back to the AI gets the same time.
    run.Seconds(3);
    EXPECT_FALSE(run.game().Player1()->isAi);
    EXPECT_FALSE(AiDoesTheSplits(300)) << "the player's fighter is not driven by the tree";

    // A page change hands the fighter back to the AI and reports nothing.
    Tap("How To Play/Panel/Next Button");
    EXPECT_FALSE(screen->takeOver);
    EXPECT_TRUE(Shown("How To Play/Take Over/Button/Parts/Icon"));
    EXPECT_EQ(TakeOverEvents(), 1);
    run.Seconds(3);
    EXPECT_TRUE(run.game().Player1()->isAi);
}

TEST_F(HowToPlayRun, TheBackArrowReturnsToAWorkingTitleScreen) {
    // Leaves while the player is in control, which means the exit has to undo more than it would
    // from the demonstration.
    Tap("How To Play/Take Over/Button");
    Tap("Gameplay Ui/Panel/Home Button");
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    SettleScreens();
    EXPECT_FALSE(Shown("How To Play"));
    // Opening the dojo again proves that the title screen responds to taps, which reaching its
    // state alone would not show.
    Tap("Main Menu/Left Buttons/Dojo");
    ASSERT_TRUE(run.RunUntil(States::Levels));
}

TEST_F(HowToPlayRun, TheEscapeKeyLeavesLikeTheBackArrow) {
    auto& input = run.world->AddSystem<engine::InputSystem>(*run.world);
    ASSERT_TRUE(input.Press("escape"));
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    SettleScreens();
    EXPECT_FALSE(Shown("How To Play"));
}
