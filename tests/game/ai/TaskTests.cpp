/*
 * Runs the AI's tree tasks one at a time, outside a tree, and checks the loading of the trees that
 * use them. Tasks are built from JSON like tree nodes and then started, stepped or checked through
 * the arena, which passes them the AI fighter's own context. Tests that start an attack first
 * activate the fighter and stop its tree, so that no other task interferes. Randomness is pinned
 * down by chances of 0 and 100, by equal time limits or by a fixed seed, except where a test looks
 * at the random value itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AiWorld.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "game/ai/AiActionTasks.h"
#include "game/ai/AiConditionTasks.h"
#include "game/ai/Attack.h"

namespace {
class Tasks : public ::testing::Test {
protected:
    void SetUp() override {
        arena.SpawnPair(0, 2);
        arena.Frames(1);
    }
    AiWorld arena;
};

// One flag per threat, in the order in which the respond task examines them.
struct Flags {
    bool attack, tooClose, breaker, splits;
};
}  // namespace

TEST_F(Tasks, CanAndShouldRespondAnswersTheFirstThreatWhoseDrawWinsAndConsumesWhatItExamined) {
    struct Case {
        const char* name;
        Flags raised;
        int chances[4];  // attack, too close, breaker, splits
        bool canRespond, canTooCloseRespond;
        bool answered;
        AiInput::Respones response;
        Flags left;
    };
    using R = AiInput::Respones;
    // Chances of 0 and 100 make every draw certain. In the fourth case too close is raised but
    // held back, so it is passed over and keeps its flag; the breaker then wins its draw and is
    // consumed, and splits is never reached.
    const Case cases[] = {
        {"a failed attack draw goes on to too close", {true, true, false, false}, {0, 100, 0, 0}, true, true, true,
         R::TooClose, {false, false, false, false}},
        {"an answer leaves later flags raised", {true, true, true, true}, {100, 100, 100, 100}, true, true, true,
         R::Attack, {false, true, true, true}},
        {"too close waits while held back", {false, true, false, false}, {0, 100, 0, 0}, true, false, false,
         R::Splits, {false, true, false, false}},
        {"held-back too close lets the breaker through", {false, true, true, true}, {0, 100, 100, 100}, true, false,
         true, R::Breaker, {false, true, false, true}},
        {"no responding examines nothing", {true, true, true, true}, {100, 100, 100, 100}, false, true, false,
         R::Splits, {true, true, true, true}},
        {"zero chances consume everything unanswered", {true, true, true, true}, {0, 0, 0, 0}, true, true, false,
         R::Splits, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        auto task = AiWorld::MakeTask<CanAndShouldRespond>(
            "CanAndShouldRespond", R"({"attackResponseChance": )" + std::to_string(c.chances[0]) +
                                       R"(, "tooCloseResponseChance": )" + std::to_string(c.chances[1]) +
                                       R"(, "breakerResponseChance": )" + std::to_string(c.chances[2]) +
                                       R"(, "splitsResponseChance": )" + std::to_string(c.chances[3]) + "}");
        AiInput& ai = *arena.ai;
        // The cases share one fighter, so every flag and permission is set again to keep a
        // leftover from the previous case out of the next.
        ai.doAttackCheck = c.raised.attack;
        ai.doTooCloseCheck = c.raised.tooClose;
        ai.doBreakerCheck = c.raised.breaker;
        ai.doSplitsCheck = c.raised.splits;
        ai.canRespond = c.canRespond;
        ai.canTooCloseRespond = c.canTooCloseRespond;
        // A marker value: none of the cases is answered with Splits, so finding it afterwards
        // means the task left the response alone.
        ai.response = R::Splits;
        EXPECT_EQ(arena.Check(*task), c.answered) << c.name;
        EXPECT_EQ(ai.response, c.response) << c.name;
        EXPECT_EQ(ai.doAttackCheck, c.left.attack) << c.name;
        EXPECT_EQ(ai.doTooCloseCheck, c.left.tooClose) << c.name;
        EXPECT_EQ(ai.doBreakerCheck, c.left.breaker) << c.name;
        EXPECT_EQ(ai.doSplitsCheck, c.left.splits) << c.name;
    }
}

TEST_F(Tasks, AttackExtraStrikesNeedTheFirstExtraToWinAndUseOneDrawWithoutIt) {
    struct Case {
        // draws is the number of random values that the start of the attack is expected to use up.
        int first, second, attacks, draws;
    };
    arena.aiFighter->Activate(true);
    arena.owner()->StopTree();
    // A first chance of 0 ends the matter without a draw, even with the second at 100. With 100
    // and 0 one draw adds one strike, for two in total.
    for (Case c : {Case{100, 100, 3, 2}, Case{0, 100, 1, 0}, Case{100, 0, 2, 1}}) {
        auto attack = AiWorld::MakeTask<Attack>(
            "Attack", R"({"strikeDataIndexes": [0], "childWeights": [1], "percentChanceFirstAdditionalAttack": )" +
                          std::to_string(c.first) + R"(, "percentChanceSecondAdditionalAttack": )" +
                          std::to_string(c.second) + "}");
        // Counts draws by position in the random sequence: skip the expected number from seed 5
        // and note the next value, then reseed and run the attack. If the sequence continues with
        // that same value, the attack used exactly that many.
        engine::Random::InitState(5);
        for (int k = 0; k < c.draws; ++k) engine::Random::value();
        const float next = engine::Random::value();
        engine::Random::InitState(5);
        arena.Run(*attack, true);
        // A one-candidate attack draws nothing for its strike, so the extras are all it drew.
        EXPECT_EQ(attack->attacks, c.attacks) << c.first << "/" << c.second;
        EXPECT_EQ(engine::Random::value(), next) << c.first << "/" << c.second;
    }
}

TEST_F(Tasks, AKnifeInHandMakesTheBreakerSlotHeavierAndThrowsTheKnife) {
    arena.aiFighter->Activate(true);
    arena.owner()->StopTree();
    auto attack = AiWorld::MakeTask<Attack>("Attack", R"({"strikeDataIndexes": [1], "childWeights": [1]})");
    arena.Run(*attack, true);
    // Candidate 1 stands for the breaker's strike, the only one of the candidates below whose
    // weight the knife changes.
    ASSERT_EQ(attack->strikeDataIndex, static_cast<int>(CombatTypes::Strikes::DefaultDefenseDoubleDownChargeRelease));
    EXPECT_EQ(attack->CurrentStrikeData(), arena.aiFighter->GetStrikeData(attack->strikeDataIndex));
    EXPECT_EQ(attack->GetWeight(1, 1), 1);
    // Set after the attack has started, which shows that weight and strike data are worked out on
    // each call and not stored at the start.
    arena.aiFighter->hasThrowingKnifeInHand = true;
    // With no pouch the knife adds its one; each pouched knife would add a half more.
    EXPECT_EQ(attack->GetWeight(1, 1), 2);
    EXPECT_EQ(attack->GetWeight(0, 1), 1);
    // The knife raises the middle weight from 1 to 2, so the sum is 4 + 2 + 2 = 8.
    EXPECT_EQ(attack->GetTotal({0, 1, 2}, {4, 1, 2}), 8);
    // The same running attack now takes its data from slot 10 of the fighter, although its own
    // index has not been set again.
    EXPECT_EQ(attack->CurrentStrikeData(), arena.aiFighter->GetStrikeData(10));
}

TEST_F(Tasks, AWeightedPickFollowsTheWeightsAndSkipsAZeroWeight) {
    arena.aiFighter->Activate(true);
    arena.owner()->StopTree();
    auto attack = AiWorld::MakeTask<Attack>("Attack", R"({"strikeDataIndexes": [0, 1, 2], "childWeights": [3, 0, 1]})");
    arena.Run(*attack, true);
    int picks[3] = {0, 0, 0};
    // A fixed seed makes the counts the same on every run.
    engine::Random::InitState(11);
    for (int k = 0; k < 4000; ++k) ++picks[attack->GetRandomStrikeDataIndexFromProbabilityWeights({0, 1, 2}, {3, 0, 1})];
    EXPECT_EQ(picks[1], 0);
    // Weights 3, 0 and 1 add up to 4, so the shares are 0.75, 0 and 0.25. Over 4000 picks the
    // spread is below 0.01, which leaves 0.03 a wide margin.
    EXPECT_NEAR(picks[0] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(picks[2] / 4000.0, 0.25, 0.03);
}

TEST(TreeLoad, ParametersThatAddressStrikesAreCheckedWhenTheTreeLoads) {
    AiWorld arena;  // registers the tasks
    struct Case {
        const char* node;
        const char* field;
    };
    // Each node has a single bad value, so the error path can be checked for the name of that one
    // field.
    for (Case c : {Case{R"({"action": "Attack", "strikeDataIndexes": [0, 10], "childWeights": [1, 1]})", "strikeDataIndexes"},
                   Case{R"({"action": "Attack", "strikeDataIndexes": [0], "childWeights": [-1]})", "childWeights"},
                   Case{R"({"action": "MoveToAttackRange", "strikeDataIndex": 5})", "strikeDataIndex"}}) {
        engine::ReadContext ctx("ai/bad.json");
        const std::string json = std::string(R"({"name": "Bad - Tree", "root": )") + c.node + "}";
        try {
            engine::BehaviourTree::FromJson(engine::Json::parse(json), ctx);
            // Reached only when loading did not throw, so a bad tree that is accepted fails the
            // test.
            ADD_FAILURE() << c.node << " loaded";
        } catch (const engine::ContentError& e) {
            // The error must carry the file name from the read context as well as the path to the
            // field, so that an author can find the mistake.
            EXPECT_EQ(e.file, "ai/bad.json");
            EXPECT_NE(e.path.find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(TreeLoad, EveryAuthoredAttackHasOneWeightPerCandidate) {
    AiWorld arena;
    // Held in a std::function because the lambda calls itself by name, which it could not do
    // through auto.
    std::function<int(const engine::Json&)> check = [&](const engine::Json& node) {
        int attacks = 0;
        // The object test must come first, since asking an array or a plain value for a member
        // throws.
        if (node.is_object() && node.value("action", "") == "Attack") {
            ++attacks;
            EXPECT_FALSE(node.at("strikeDataIndexes").empty());
            EXPECT_EQ(node.at("strikeDataIndexes").size(), node.at("childWeights").size()) << node.dump();
        }
        // Goes into every object and array, whatever the key, so attacks nested at any depth are
        // counted.
        if (node.is_structured())
            for (const auto& child : node) attacks += check(child);
        return attacks;
    };
    int attacks = 0;
    for (const std::string& file : engine::Assets::List("ai", ".json"))
        attacks += check(engine::Assets::Load<engine::BehaviourTree>(file)->root);
    // Guards against an empty pass: if no files were listed or no attacks found, the checks above
    // would never have run.
    EXPECT_GE(attacks, 10);
}

TEST_F(Tasks, WaitRandomSkipsByItsChanceAndOtherwiseWaitsItsTime) {
    struct Case {
        int skip;
        int ticks;
    };
    // 0.5 s of 1/60 s ticks: the starting tick counts 0 s, so the 31st tick reaches it.
    for (Case c : {Case{100, 1}, Case{0, 31}}) {
        // Equal limits leave only one possible waiting time, so the tick count is exact. A skipped
        // wait ends on its starting tick.
        auto wait = AiWorld::MakeTask<WaitRandom>(
            "WaitRandom", R"({"minTime": 0.5, "maxTime": 0.5, "percentChanceToSkip": )" + std::to_string(c.skip) + "}");
        EXPECT_EQ(arena.TicksToEnd(*wait), c.ticks) << "skip " << c.skip;
    }
}

TEST_F(Tasks, DoSplitsWithoutAFixedTimeHoldsTheSameRandomTimeOnEveryRun) {
    auto splits = AiWorld::MakeTask<DoSplits>("DoSplits", R"({"minTime": 0.2, "maxTime": 1.0})");
    const int first = arena.TicksToEnd(*splits);
    // 0.2 s is 12 ticks and 1 s is 60, plus the starting tick that counts no time, so a run takes
    // 13 to 61 ticks.
    ASSERT_GT(first, 12);
    ASSERT_LT(first, 62);
    // The same task object is started again each time. Its time was drawn once and is kept, so a
    // new draw per run would show up as differing counts.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(arena.TicksToEnd(*splits), first);
    EXPECT_FALSE(arena.ai->offenseDown || arena.ai->defenseDown);  // StopSplits at the end
}

TEST_F(Tasks, AnInterruptedAttackGivesTheTooCloseAnswerBackAndOneThatEndsItselfDoesNot) {
    arena.aiFighter->Activate(true);
    arena.owner()->StopTree();
    // A punch: its button pattern leaves the too-close answer alone.
    auto attack = AiWorld::MakeTask<Attack>("Attack", R"({"strikeDataIndexes": [0], "childWeights": [1]})");
    arena.Run(*attack, true);
    // Cleared after the start, so that the checks see only what the end of the run does to it.
    arena.ai->canTooCloseRespond = false;
    attack->attacks = 0;  // nothing left: the next step ends the run itself
    EXPECT_EQ(arena.Run(*attack, false), engine::detail::Status::Success);
    EXPECT_FALSE(arena.ai->canTooCloseRespond);
    // Starts the same attack afresh, which resets the count of strikes set to 0 above, and this
    // time cuts it off while it is still running.
    arena.Run(*attack, true);
    arena.ai->canTooCloseRespond = false;
    engine::detail::TaskCalls::Interrupt(*attack);
    EXPECT_TRUE(arena.ai->canTooCloseRespond);
}
