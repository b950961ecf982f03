/*
 * Checks what the registry answers about the two teams: the closest enemy, whether a team is down,
 * a team's physics layer and which button presses pass during a pause. Each test loads the Game
 * scene afresh, pushes bare objects into the registry's public lists and then queries it.
 * Closest-enemy answers are cached, so a test that changes the lists or positions must reset the
 * cache or let the timer pass before it expects a new answer.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/scene/Object.h"
#include "game/fighter/HumanidController.h"
#include "game/control/PlayerInput.h"

using namespace engine;

namespace {
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start("Game");
        run.Frames(3);
    }
    // Fills both lists, since closest-enemy queries are tested through the controllers and
    // knock-outs through the knockables.
    HumanidController* Add(int team, float x, bool knockedOut = false) {
        Object* o = run.world->CreateObject("Fighter");
        o->transform().SetPosition({x, 0, 0});
        auto* fighter = o->AddComponent<HumanidController>();
        fighter->team = team;
        fighter->isKnockedOut = knockedOut;
        auto& r = run.registry();
        (team == 1 ? r.teamOneControllers : r.teamTwoControllers).push_back(fighter);
        (team == 1 ? r.teamOneKnockables : r.teamTwoKnockables).push_back(fighter);
        return fighter;
    }
    GameWorld run;
};
}  // namespace

TEST_F(Registry, ClosestEnemyPrefersStandingFightersAndKeepsTheEarlierOnTies) {
    struct Fighter {
        float x;
        bool knockedOut;
    };
    struct Case {
        const char* what;
        std::vector<Fighter> teamTwo;
        // An index into teamTwo, which is also the order in which the fighters are registered.
        int expected;
    } cases[] = {
        {"a single knocked-out enemy is still chosen", {{5, true}}, 0},
        {"the standing one beats a closer knocked-out one", {{2, true}, {6, false}, {3, true}}, 1},
        {"all knocked out: the closest of all", {{6, true}, {2, true}, {4, true}}, 1},
        {"equal x keeps the earlier", {{4, false}, {4, false}}, 0},
    };
    for (const auto& c : cases) {
        run.registry().teamTwoControllers.clear();
        // Without this the answer cached for the previous case could be returned, although its
        // fighter is no longer listed.
        run.registry().ResetClosestControllers();
        std::vector<HumanidController*> two;
        for (auto f : c.teamTwo) two.push_back(Add(2, f.x, f.knockedOut));
        EXPECT_EQ(run.registry().GetClosestEnemyController(1), two[c.expected]) << c.what;
    }
}

TEST_F(Registry, ClosestEnemyOfTeamTwoIsTheRightmostOfTeamOneAndIsCachedUntilTheThreshold) {
    LoadedLevelManager& r = run.registry();
    // Team two looks for the largest x in team one, so -1 wins over -4.
    HumanidController* near = Add(1, -1);
    Add(1, -4);
    ASSERT_EQ(r.GetClosestEnemyController(2), near);
    // This makes the fighter at -4 the rightmost, yet the cached answer has to stand until the
    // timer has passed the threshold, one frame later.
    near->transform().SetPosition({-9, 0, 0});
    r.SetNextFrameCalcClosestEnemy(2);
    EXPECT_EQ(r.GetClosestEnemyController(2), near) << "the timer equals the threshold, not above it";
    run.Frames(1);
    EXPECT_NE(r.GetClosestEnemyController(2), near);
    r.teamOneControllers.clear();
    r.ResetClosestControllers();
    EXPECT_EQ(r.GetClosestEnemyController(2), nullptr) << "no enemies: logged, nothing";
}

TEST_F(Registry, TeamIsKnockedWhenEveryKnockableIsDownIncludingThisFrame) {
    LoadedLevelManager& r = run.registry();
    EXPECT_FALSE(r.IsTeamKnocked(2)) << "an empty team is never knocked";
    HumanidController* a = Add(2, 3, true);
    HumanidController* b = Add(2, 5);
    EXPECT_FALSE(r.IsTeamKnocked(2));
    // Only the this-frame flag is set and isKnockedOut stays false, so either flag must count as
    // down.
    b->wasKnockedOutThisFrame = true;
    EXPECT_TRUE(r.IsTeamKnocked(2));
    // Numbers other than 1 and 2 name no team and give false.
    EXPECT_FALSE(r.IsTeamKnocked(0));
    EXPECT_FALSE(r.IsTeamKnocked(3));
    (void)a;
    EXPECT_EQ(r.GetPhysicsLayer(0), 0);
    EXPECT_EQ(r.GetPhysicsLayer(3), 10);
    EXPECT_EQ(r.GetPhysicsLayer(1), 8) << "team one has nobody";
}

TEST_F(Registry, ButtonPressesWhilePausedPassOnlyForTeamOneInTheTutorial) {
    LoadedLevelManager& r = run.registry();
    // Registers an input without any fighter, as the button calls go through the input lists
    // alone.
    auto input = [&](bool teamOne) {
        auto* in = run.world->CreateObject("Input")->AddComponent<PlayerInput>();
        (teamOne ? r.teamOnePlayerInputs : r.teamTwoPlayerInputs).push_back(in);
        return in;
    };
    PlayerInput* one = input(true);
    PlayerInput* two = input(false);
    // Pressed before the pause, so that there is a held button whose release can be tested while
    // paused.
    r.SetTeamTwoDefenseDown(true);
    ASSERT_TRUE(two->isDefenseDown());
    run.time().PauseGamePlay();
    run.game().CurrentState(GameManager::GameStates::Tutorial);

    r.SetTeamOneOffenseDown(true);
    r.SetTeamTwoOffenseDown(true);
    EXPECT_TRUE(one->isOffenseDown()) << "team one in the tutorial";
    EXPECT_FALSE(two->isOffenseDown()) << "team two has no tutorial exception";
    r.SetTeamTwoDefenseDown(false);
    EXPECT_FALSE(two->isDefenseDown()) << "a release always passes";

    // Still paused; only the state changes, which shows that team one's exception belongs to the
    // tutorial.
    run.game().CurrentState(GameManager::GameStates::Round);
    r.SetTeamOneDefenseDown(true);
    EXPECT_FALSE(one->isDefenseDown());
}
