/*
 * Checks how the AI notices threats from its opponent and how activation loads its fight data. The
 * detector tests call AiInput::Update by hand, so the detectors advance while no world frame moves
 * the fighters, and then read two kinds of flag: a check that waits to be judged, and a marker
 * that the detector is armed for a new threat. They clear a raised check themselves, in place of
 * the task that would consume it, to see whether it comes back too early. The remaining tests
 * cover the key built from a tree's name and the chances it selects for the blackboard.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AiWorld.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "game/services/RemoteSettingsManager.h"

namespace {
class Detectors : public ::testing::Test {
protected:
    void SetUp() override {
        arena.SpawnPair(0, 2);
        arena.Frames(1);
    }
    /// Puts the opponent in `state` and runs the detectors `n` times with one frame's time.
    void OpponentIn(const char* state, int n = 1) {
        // Play is skipped when the opponent is already in the state, so a second call carries on
        // with the same stay instead of restarting it.
        if (arena.player->Animator()->GetCurrentStateName() != state) arena.player->Animator()->Play(state);
        for (int k = 0; k < n; ++k) arena.ai->Update();
    }
    // Horizontal distance between the two roots, the measure that the too-close test sets its
    // ranges from.
    float DistanceX() { return std::fabs(arena.ai->RootTransform()->position().x - arena.ai->TargetRootTransform()->position().x); }
    AiWorld arena;
};
}  // namespace

TEST_F(Detectors, AnOpponentWhoKeepsAttackingRaisesOneCheckUntilItStops) {
    AiInput& ai = *arena.ai;
    arena.player->actionState = ControllerBase::ActionStates::Attacking;
    ai.Update();
    ASSERT_TRUE(ai.doAttackCheck);
    ai.doAttackCheck = false;  // judged
    // The opponent is still in the same attack, so further updates must not raise the check again.
    for (int k = 0; k < 10; ++k) ai.Update();
    EXPECT_FALSE(ai.doAttackCheck);
    // One update with the opponent out of the attack is enough to arm the detector for the next
    // one.
    arena.player->actionState = ControllerBase::ActionStates::None;
    ai.Update();
    arena.player->actionState = ControllerBase::ActionStates::Attacking;
    ai.Update();
    EXPECT_TRUE(ai.doAttackCheck);
}

TEST_F(Detectors, TooCloseCountsAtTheRangeItselfAndReArmsOnlyBeyondTheBuffer) {
    AiInput& ai = *arena.ai;
    const float d = DistanceX();
    // Just under the actual distance, so the opponent is still outside. Setting the range to
    // exactly d next shows that the limit itself counts as too close.
    ai.tooCloseRange = d - 0.01f;
    ai.Update();
    EXPECT_FALSE(ai.doTooCloseCheck);
    ai.tooCloseRange = d;
    ai.Update();
    ASSERT_TRUE(ai.doTooCloseCheck);
    ai.doTooCloseCheck = false;
    struct Case {
        float range, buffer;
        bool reArmed;
    };
    // The opponent stays put; moving the range past it stands for the opponent stepping away.
    for (Case c : {Case{d - 0.2f, 0.3f, false}, Case{d - 0.2f, 0.1f, true}}) {
        // Starts each case disarmed, so an armed detector afterwards is the work of this update.
        // For a distance of 2 the range is 1.8: a buffer of 0.3 reaches 2.1 and keeps it disarmed,
        // while 0.1 reaches only 1.9 and re-arms it.
        ai.detectNewTooClose = false;
        ai.tooCloseRange = c.range;
        ai.tooCloseBuffer = c.buffer;
        ai.Update();
        EXPECT_EQ(ai.detectNewTooClose, c.reArmed) << "buffer " << c.buffer;
        // Re-arming alone raises nothing, as the opponent is outside the range in both cases.
        EXPECT_FALSE(ai.doTooCloseCheck);
    }
}

TEST_F(Detectors, ABreakerCountsOnlyAfterTheDoubleDownLastedItsTime) {
    AiInput& ai = *arena.ai;
    // The extra millisecond keeps the sum of ten frames below the limit whatever the rounding, so
    // the eleventh update is the one that crosses it.
    ai.breakerThreatDoubleDownTime = 10 * fighter_world::kFrame + 0.001f;
    OpponentIn("None");  // the timer starts over whenever the opponent is elsewhere
    OpponentIn("Defense Double Down", 10);
    EXPECT_FALSE(ai.doBreakerCheck);
    OpponentIn("Defense Double Down", 1);
    ASSERT_TRUE(ai.doBreakerCheck);
    ai.doBreakerCheck = false;
    // The rest of the breaker keeps the detector disarmed; leaving it re-arms.
    OpponentIn("Defense Double Down Charge Release", 5);
    EXPECT_FALSE(ai.doBreakerCheck);
    EXPECT_FALSE(ai.detectNewBreaker);
    OpponentIn("None");
    EXPECT_TRUE(ai.detectNewBreaker);
}

TEST_F(Detectors, ABreakerThatMovesOnBeforeItsTimeRaisesNothing) {
    AiInput& ai = *arena.ai;
    // Half a second is thirty frames, but the opponent leaves the state after five. The sixty
    // frames in the hold state must not count towards the time.
    ai.breakerThreatDoubleDownTime = 0.5f;
    OpponentIn("None");
    OpponentIn("Defense Double Down", 5);
    OpponentIn("Defense Double Down Hold", 60);
    EXPECT_FALSE(ai.doBreakerCheck);
}

TEST_F(Detectors, SplitsCountAfterTheirThresholdAndReArmWhenTheyEnd) {
    AiInput& ai = *arena.ai;
    // Same scheme as for the breaker: three frames stay below the limit and the fourth passes it.
    ai.splitsThresholdTime = 3 * fighter_world::kFrame + 0.001f;
    OpponentIn("None");
    OpponentIn("Both Down", 3);
    EXPECT_FALSE(ai.doSplitsCheck);
    OpponentIn("Both Down", 1);
    ASSERT_TRUE(ai.doSplitsCheck);
    OpponentIn("None");
    EXPECT_TRUE(ai.detectNewSplits);
}

// Name parts are separated by a hyphen with a space on both sides. Empty parts are skipped and
// parts after the second are ignored, so a hyphen without spaces leaves one part and thus an empty
// key.
TEST(ChanceToAttackKey, JoinsTheFirstTwoNamePartsAndIsEmptyWithFewer) {
    struct Case {
        const char* graph;
        const char* key;
    };
    for (Case c : {Case{"Brawler - Full", "Brawler Full"}, Case{"Handcuff - Blind - Extra", "Handcuff Blind"},
                   Case{" - Brawler -  - Blind", "Brawler Blind"}, Case{"Brawler", ""}, Case{"", ""},
                   Case{"Brawler-Full", ""}})
        EXPECT_EQ(AiInput::ChanceToAttackKey(c.graph), c.key) << '"' << c.graph << '"';
}

TEST(FightData, ActivationFillsTheBlackboardFromTheDifficultyAndTheTreeKind) {
    struct Case {
        int difficulty;
        const char* tree;  // "" keeps the template's "Brawler - Full"
        int attackChance, chanceToAttack;
        bool logged;
    };
    // The arena lists two records, so difficulty 7 falls back to index 1 and -2 to index 0. The
    // record sets the attack chance; the chance to attack also depends on the tree's name, and is
    // 100 when that name matches no kind.
    const Case cases[] = {
        {0, "", 70, 60, false},
        {1, "", 20, 30, false},
        {1, "Handcuff - Blind", 20, 20, false},
        {7, "", 20, 30, true},        // beyond the list: the last record
        {-2, "", 70, 60, true},       // below it: the first
        {0, "Demo", 70, 100, true},   // no kind in the name: always attack
        {0, "Boxer - Full", 70, 100, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new world, because the blackboard values are written by the first
        // activation only.
        AiWorld arena;
        arena.SpawnPair(0, 2);
        // The remote difficulty, as the running game's remote settings hold it.
        auto* remote = arena.world->CreateObject("RemoteSettingsManager")->AddComponent<RemoteSettingsManager>();
        // Must be in place before the fighter is activated, which is when the difficulty is read.
        remote->values.GlobalAiDifficulty = c.difficulty;
        if (*c.tree) {
            engine::ReadContext ctx("test tree");
            std::string json = std::string(R"({"name": ")") + c.tree + R"(", "root": {"action": "Wait", "seconds": 1}})";
            arena.owner()->SetTree(engine::BehaviourTree::FromJson(engine::Json::parse(json), ctx));
        }
        // Captures around the activation alone, so that a message from the set-up cannot pass for
        // a fallback warning.
        engine::Log::SetCapture(true);
        arena.aiFighter->Activate(true);
        const std::string log = engine::Log::TakeCaptured();
        engine::Log::SetCapture(false);
        const engine::Blackboard& board = arena.owner()->blackboard();
        EXPECT_EQ(board.GetInt("_attackResponseChance"), c.attackChance) << c.difficulty << " " << c.tree;
        EXPECT_EQ(board.GetInt("_chanceToAttack"), c.chanceToAttack) << c.difficulty << " " << c.tree;
        EXPECT_EQ(!log.empty(), c.logged) << log;
        // A second activation keeps what the first wrote.
        arena.owner()->blackboard().Set("_chanceToAttack", -1);
        arena.aiFighter->Deactivate(true);
        arena.aiFighter->Activate(true);
        // No record holds -1, so finding it again shows that the second activation wrote nothing
        // over it.
        EXPECT_EQ(board.GetInt("_chanceToAttack"), -1);
    }
}
