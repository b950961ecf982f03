/*
 * Checks the game's flow by running real scenes headless: boot to tutorial or title screen, the
 * attract fight, regained focus, pausing and the bonus timer. A test sets the GameManager, the
 * registry or the clock directly, steps frames and reads the state that results. The fixture's
 * save folder outlives each Start, so booting twice in one test plays a returning user. Managers
 * and fighters belong to the current World, so references to them must be taken after the last
 * Start.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/control/PlayerInput.h"
#include "game/fighter/HumanidController.h"
#include "game/seams/AiInput.h"
#include "game/ui/UiManager.h"

using namespace engine;
using States = GameManager::GameStates;
using Request = GameManager::FSMTransitionTo;

namespace {
// Two attract-fight fighters, one per team, registered as the level builder would.
struct Fighters {
    HumanidController* one;
    HumanidController* two;
};

Fighters AddFighters(GameWorld& run) {
    LoadedLevelManager& registry = run.registry();
    // These two stand in for the attract fight's own fighters.
    registry.teamOneControllers.clear();
    registry.teamTwoControllers.clear();
    registry.teamOneKnockables.clear();
    registry.teamTwoKnockables.clear();
    // Each fighter goes into both its team's controllers and its knockables; the two lists are
    // separate and have to be filled together. It also gets both an AI and a player input.
    auto add = [&](int team, float x) {
        Object* o = run.world->CreateObject("Fighter " + std::to_string(team));
        o->transform().SetPosition({x, 0, 0});
        auto* fighter = o->AddComponent<HumanidController>();
        o->AddComponent<AiInput>();
        o->AddComponent<PlayerInput>();
        fighter->team = team;
        (team == 1 ? registry.teamOneControllers : registry.teamTwoControllers).push_back(fighter);
        (team == 1 ? registry.teamOneKnockables : registry.teamTwoKnockables).push_back(fighter);
        return fighter;
    };
    // Braced initialisers are evaluated left to right, so team one's fighter is created and
    // registered first.
    return {add(1, -3), add(2, 3)};
}

class GameFlow : public ::testing::Test {
protected:
    /// A returning player on the title screen.
    void StartOnTitleScreen() {
        // The first boot finds an empty save and goes to the tutorial; the second reads what the
        // first wrote and reaches the title screen. A failed ASSERT in here leaves only this
        // helper, and the calling test carries on.
        run.Start("boot");
        ASSERT_TRUE(run.RunUntil(States::Tutorial));
        run.Start("boot");
        ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    }
    /// A bonus level's round, its timer at `seconds`.
    GameManager& EnterBonusRound(float seconds) {
        // Needs a started run. No frame is stepped here, so the caller's first frame is the first
        // to touch the timer.
        GameManager& game = run.game();
        game.CurrentState(States::Round);
        run.registry().levelType = LoadedLevelManager::LevelType::bonus;
        game.bonusLevelTimer = seconds;
        return game;
    }
    GameWorld run;
};
}  // namespace

TEST_F(GameFlow, FirstStartBuildsTheTutorialAndTheNextStartTheMainMenu) {
    run.Start("boot");
    ASSERT_TRUE(run.RunUntil(States::Tutorial));
    EXPECT_EQ(run.registry().levelData.name, "Dojo Tutorial");
    EXPECT_EQ(run.registry().arenaData.arenaName, "Dojo");
    EXPECT_EQ(run.game().currentGameMode, GameManager::GameMode::OnePlayer);
    // The fallback of -1 makes a missing key fail the check.
    EXPECT_EQ(run.store().LoadFloat("firstTimeUser", -1), 1);
    EXPECT_EQ(run.world->Find("Boot"), nullptr) << "the boot object goes after its fade-out";

    run.Start("boot");
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    EXPECT_EQ(run.registry().levelData.name, "main menu");
    EXPECT_EQ(run.registry().arenaData.arenaName, "Ruins") << "the main menu fights in world 0's arena 1";
    EXPECT_EQ(UiManager::i->requestedActions.front(), UiManager::UiActions::TitleScreenIn);
}

TEST_F(GameFlow, AttractFightRestartsOncePerKnockoutAfterTheSlowTimeOfGameTime) {
    StartOnTitleScreen();
    Fighters f = AddFighters(run);
    run.game().SetupMainMenuRound();
    // The fighters become active only once the walk to spawn is over, so this waits slightly
    // longer than that.
    run.Seconds(run.game().moveToSpawnTime + 0.1f);
    ASSERT_TRUE(f.one->isActive && f.two->isActive && f.one->isAi && f.two->isAi);

    run.time().SetTimeScale(0.5f);  // the restart waits on game time, so it takes twice as long
    f.two->isKnockedOut = true;
    run.Frames(1);
    EXPECT_TRUE(run.game().queuedToSetupNewMenuRound);
    EXPECT_FALSE(f.one->isActive || f.two->isActive);
    // The handle is kept so that a later comparison can show that the same tween is still the
    // pending one.
    TweenHandle restart = run.game().resetMenuRoundTween;
    run.Frames(10);
    EXPECT_EQ(run.game().resetMenuRoundTween, restart) << "further knocked frames queue nothing more";

    // Converts game time to stepped time: at half speed, 1 s of game time needs 2 s of frames. The
    // ten frames already run are taken off, which puts the first check 0.1 s before the restart
    // and the second 0.1 s after it.
    float wait = run.time().TotalKnockoutSlowTime() / 0.5f;
    run.Seconds(wait - 0.1f - 10 * GameWorld::kFrame);
    EXPECT_TRUE(run.game().queuedToSetupNewMenuRound);
    run.Seconds(0.2f);
    EXPECT_FALSE(run.game().queuedToSetupNewMenuRound);
    EXPECT_FALSE(f.two->isKnockedOut) << "the round was set up again";
}

TEST_F(GameFlow, StoppingTheMenuFightDuringTheWalkToSpawnActivatesNobody) {
    StartOnTitleScreen();
    Fighters f = AddFighters(run);
    run.game().SetupMainMenuRound();
    // Stops halfway through the walk, then runs well past the moment at which the fighters would
    // have been activated.
    run.Seconds(run.game().moveToSpawnTime / 2);
    run.game().StopMenuFight();
    run.Seconds(run.game().moveToSpawnTime * 2);
    EXPECT_FALSE(f.one->isActive || f.two->isActive);
}

TEST_F(GameFlow, RegainedFocusAddsNothingToTheTimersOnTheNextFrame) {
    StartOnTitleScreen();
    GameManager& game = EnterBonusRound(10);
    // Copied before the focus event. The frame after it must add nothing even though it lasts 0.1
    // s, and the next one must count in full, so just one frame is skipped.
    float played = game.floatSettings["totalTimePlayed"], ads = game.floatSettings["currentAdsTimeTimeout"];
    run.world->BroadcastApplicationFocus(true);
    run.Frames(1, 0.1f);
    EXPECT_EQ(game.floatSettings["totalTimePlayed"], played);
    EXPECT_EQ(game.floatSettings["currentAdsTimeTimeout"], ads);
    EXPECT_EQ(game.bonusLevelTimer, 10);
    run.Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(game.floatSettings["totalTimePlayed"], played + 0.1f);
    EXPECT_FLOAT_EQ(game.bonusLevelTimer, 9.9f);
}

TEST_F(GameFlow, PausedBonusLevelKeepsItsTimerAndEndsOnTheFirstUnpausedFrameBelowZero) {
    StartOnTitleScreen();
    // At 1/60 s a frame, two frames leave about 0.007, whose floor is 0, and the third gives
    // -0.01, whose floor is -1 and ends the round. The 30 paused frames last 0.5 s, far longer
    // than the timer.
    GameManager& game = EnterBonusRound(0.04f);
    run.time().PauseGamePlay();
    run.Frames(30);
    EXPECT_FLOAT_EQ(game.bonusLevelTimer, 0.04f);
    EXPECT_EQ(game.currentState, States::Round);
    run.time().UnpauseGamePlay();
    run.Frames(2);
    EXPECT_EQ(game.currentState, States::Round) << "the timer is at 0.007, its floor is not below 0";
    run.Frames(1);
    EXPECT_EQ(game.currentState, States::RoundEnd);
}

TEST_F(GameFlow, PauseKeepsTheCurrentState) {
    StartOnTitleScreen();
    GameManager& game = run.game();
    game.CurrentState(States::Round);
    // A transition is asked for by setting this field; the next frame carries it out and puts it
    // back to None.
    game.transitionTo = Request::Pause;
    run.Frames(1);
    EXPECT_EQ(game.currentState, States::Round);
    EXPECT_EQ(game.currentSubState, GameManager::GameSubStates::RoundPause);
    EXPECT_EQ(game.transitionTo, Request::None);
    EXPECT_TRUE(game.IsAnyRoundState());
    EXPECT_EQ(UiManager::i->requestedActions.back(), UiManager::UiActions::PauseMenuIn);
}

TEST_F(GameFlow, BonusHudTimerFallsFrameByFrameWhileTheRoundRuns) {
    StartOnTitleScreen();
    // The label shows whole seconds rounded down: 2.95 reads 2, 1.95 reads 1 and 0.95 reads 0. The
    // extra 0.05 keeps the timer away from whole numbers, where float error from repeated
    // subtraction could change the digit.
    EnterBonusRound(3.05f);
    Object* label = UiManager::i->object().FindChild("Bonus Hud/Top Group/Timer Group/Grouper/Time Text");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    run.Frames(1, 0.1f);
    EXPECT_EQ(text->text, "2");
    run.Frames(10, 0.1f);
    EXPECT_EQ(text->text, "1");
    run.Frames(10, 0.1f);
    EXPECT_EQ(text->text, "0");
}
