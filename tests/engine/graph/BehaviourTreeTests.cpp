// Behaviour trees ticked by their owners through World::Frame.
#include "GraphFixture.h"

#include "engine/base/Random.h"

using namespace engine;
using namespace graphtest;

namespace {

// The flag rises while the lower action is in the middle of its run, so the selector has to look
// at its higher branch again on each tick.
TEST_F(GraphTest, DynamicSelectorInterruptsTheRunningLowerAction) {
    Agent a = MakeAgent();
    a.owner->StartTree(Assets::Load<BehaviourTree>("ai/respond.json"));
    Frames(2);
    EXPECT_EQ(Take(a.journal), (Lines{"wander start 0 run 1", "wander step", "wander step"}));
    a.journal->flag = true;
    Frames(1);
    // The response starts and steps before the wander action is told to stop. Code in the stop
    // step therefore runs when the new branch is already active.
    EXPECT_EQ(Take(a.journal), (Lines{"respond start 0 run 1", "respond step", "wander stop interrupted"}));
    EXPECT_EQ(a.journal->checks, 3);  // once per tick while the response waits
}

TEST_F(GraphTest, AFlagConsumingConditionIsNotAskedAgainWhileItsBranchRuns) {
    Agent a = MakeAgent();
    a.owner->StartTree(Assets::Load<BehaviourTree>("ai/respond.json"));
    // Set before the first tick, so the response is chosen at once and wander never starts in
    // these three frames.
    a.journal->flag = true;
    Frames(3);
    // Asking again would read the consumed flag as false and abort the response mid-way.
    EXPECT_EQ(Take(a.journal), (Lines{"respond start 0 run 1", "respond step", "respond step", "respond step", "respond stop"}));
    EXPECT_EQ(a.journal->checks, 1);
    // The response has ended, so the condition is asked again. The flag was used up, the answer is
    // false, and wander gets its turn.
    Frames(1);
    EXPECT_EQ(a.journal->checks, 2);
    EXPECT_EQ(Take(a.journal).front(), "wander start 0 run 1");
}

TEST_F(GraphTest, TwoOwnersOfOneTreeKeepTheirOwnTaskState) {
    // One loaded tree is shared by both owners, so it must not hold the progress of either.
    auto tree = Tree(R"({"action": "Record"})");
    Agent first = MakeAgent("First"), second = MakeAgent("Second");
    first.owner->StartTree(tree);
    Frames(2);
    // Starting two frames late puts the owners at different points. With shared state, the second
    // would not begin at run 1.
    second.owner->StartTree(tree);
    Frames(1);
    EXPECT_EQ(Take(first.journal), (Lines{"a start 0 run 1", "a step", "a stop", "a start 0 run 2", "a step", "a stop",
                                          "a start 0 run 3", "a step", "a stop"}));
    EXPECT_EQ(Take(second.journal), (Lines{"a start 0 run 1", "a step", "a stop"}));
}

TEST_F(GraphTest, BoundParametersReadTheValueWrittenJustBeforeStart) {
    Agent a = MakeAgent();
    auto* board = a.object->AddComponent<BlackboardComponent>();
    board->variables.Set("_chance", 10);
    a.owner->SetTree(Assets::Load<BehaviourTree>("ai/respond.json"));
    // Changed after SetTree but before StartTree: the action must see 42, so the binding is read
    // at the start and not when the tree is assigned.
    board->variables.Set("_chance", 42);
    a.owner->StartTree();
    Frames(1);
    EXPECT_EQ(Take(a.journal).front(), "wander start 42 run 1");

    Agent demo = MakeAgent("Demo");
    // The value goes to a named global blackboard, and the agent gets none of its own.
    Graphs().GlobalBlackboard("Tutorial").Set("currentTutorialIndex", 2);
    demo.owner->StartTree(Assets::Load<BehaviourTree>("ai/pages.json"));
    Frames(1);
    EXPECT_EQ(Take(demo.journal).front(), "page 2 start 0 run 1");
}

TEST_F(GraphTest, AnActionThatEndsInStartGetsNoStep) {
    Agent a = MakeAgent();
    // Owners start their tree again when it finishes. With that off, three frames show a single
    // run.
    a.owner->repeat = false;
    a.owner->StartTree(Tree(R"({"action": "Record", "endInStart": true})"));
    Frames(3);
    EXPECT_EQ(Take(a.journal), (Lines{"a start 0 run 1", "a stop"}));
    EXPECT_FALSE(a.owner->IsRunning());
}

TEST_F(GraphTest, StoppingInterruptsAndRestartingBeginsAtTheRoot) {
    Agent a = MakeAgent();
    // A step count of -1 keeps the second action going until it is interrupted. The sequence moves
    // on within the same tick, so the second action starts in the frame in which the first ends.
    a.owner->StartTree(Tree(R"({"type": "Sequence", "children": [{"action": "Record", "label": "first"},
                                                                 {"action": "Record", "label": "second", "steps": -1}]})"));
    Frames(2);
    // The first action had already finished, so just the second gets an interrupted stop.
    a.owner->StopTree();
    EXPECT_FALSE(a.owner->IsRunning());
    // Without an argument the owner starts the tree it already has. It begins at the first child,
    // not where it was stopped.
    a.owner->StartTree();
    Frames(1);
    EXPECT_EQ(Take(a.journal), (Lines{"first start 0 run 1", "first step", "first stop", "second start 0 run 1",
                                      "second step", "second step", "second stop interrupted", "first start 0 run 2",
                                      "first step", "first stop", "second start 0 run 2", "second step"}));
}

TEST_F(GraphTest, BuiltInNodesShapeWhatRuns) {
    // The random nodes are given weights or percentages that leave one outcome: a weight of 0 is
    // not drawn, 0 percent fails and 100 percent succeeds. Switch counts its children from 0, so
    // the value 1 picks the second. In the Parallel case x succeeds on its second tick, and y is
    // interrupted without getting another step.
    struct Case {
        const char* root;
        int frames;
        Lines expected;
    } cases[] = {
        {R"({"type": "Sequence", "children": [{"type": "Inverter", "child": {"condition": "ConsumeFlag"}}, {"action": "Record"}]})",
         1, {"a start 0 run 1", "a step", "a stop"}},
        {R"({"type": "Repeat", "times": 2, "child": {"action": "Record", "endInStart": true}})",
         4, {"a start 0 run 1", "a stop", "a start 0 run 2", "a stop"}},
        {R"({"type": "Timeout", "seconds": 0.25, "child": {"action": "Record", "steps": -1}})",
         3, {"a start 0 run 1", "a step", "a step", "a stop interrupted"}},
        {R"({"type": "Sequence", "children": [{"action": "Wait", "seconds": 0.25}, {"action": "Record"}]})",
         3, {"a start 0 run 1", "a step", "a stop"}},
        {R"({"type": "Parallel", "policy": "FirstSuccess", "children": [{"action": "Record", "label": "x", "steps": 2},
                                                                      {"action": "Record", "label": "y", "steps": -1}]})",
         2, {"x start 0 run 1", "x step", "y start 0 run 1", "y step", "x step", "x stop", "y stop interrupted"}},
        {R"({"type": "Switch", "value": 1, "children": [{"action": "Record", "label": "x"}, {"action": "Record", "label": "y"}]})",
         1, {"y start 0 run 1", "y step", "y stop"}},
        {R"({"type": "ProbabilitySelector", "weights": [0, 2], "children": [{"action": "Record", "label": "x"}, {"action": "Record", "label": "y"}]})",
         1, {"y start 0 run 1", "y step", "y stop"}},
        {R"({"type": "Selector", "children": [{"condition": "Probability", "percent": 0}, {"action": "Record", "label": "no"}]})",
         1, {"no start 0 run 1", "no step", "no stop"}},
        {R"({"type": "Sequence", "children": [{"condition": "Probability", "percent": 100}, {"action": "Record", "label": "yes"}]})",
         1, {"yes start 0 run 1", "yes step", "yes stop"}},
    };
    for (const Case& c : cases) {
        Agent a = MakeAgent();
        // Frames beyond the end of a tree must not add runs. Repeat gets four frames for its two
        // runs, which shows that it stops there.
        a.owner->repeat = false;
        a.owner->StartTree(Tree(c.root));
        Frames(c.frames);
        EXPECT_EQ(Take(a.journal), c.expected) << c.root;
        // Removes the agent so that it is not ticked during the later cases.
        world.DestroyImmediate(a.object);
    }
}

TEST_F(GraphTest, ElapsedTimeIsGameTime) {
    Agent a = MakeAgent();
    a.owner->StartTree(Tree(R"({"type": "Sequence", "children": [{"action": "Wait", "seconds": 0.25}, {"action": "Record"}]})"));
    // At time scale 0 frames still tick the tree but no game time passes, so the wait of 0.25 s
    // cannot end. Once the scale is back at 1, three frames are enough.
    world.time().timeScale = 0;
    Frames(8);
    EXPECT_TRUE(a.journal->lines.empty());
    world.time().timeScale = 1;
    Frames(3);
    EXPECT_EQ(a.journal->lines.front(), "a start 0 run 1");
}

TEST_F(GraphTest, BadTreesFailToLoadNamingThePlace) {
    // ConsumeFlag exists as a condition, so naming it as an action must fail just like an unknown
    // name. A misspelt field is reported by its path from the root.
    struct Case {
        const char* root;
        const char* says;
    } cases[] = {
        {R"({"action": "Nope"})", "no action task 'Nope'"},
        {R"({"action": "ConsumeFlag"})", "no action task 'ConsumeFlag'"},
        {R"({"type": "Sequence", "children": [{"action": "Record", "labl": "x"}]})", "root.children.0.labl"},
        {R"({"type": "Shuffle", "children": []})", "unknown node type 'Shuffle'"},
        {R"({"type": "Selector", "children": []})", "non-empty array"},
        {R"({"type": "ProbabilitySelector", "weights": [1], "children": [{"action": "Wait"}, {"action": "Wait"}]})", "2 weights"},
        {R"({"type": "Timeout", "child": {"action": "Wait"}})", "seconds"},
        {R"({"action": "Record", "bound": {"variable": "x"}})", "root.bound.variable"},
    };
    for (const Case& c : cases) {
        try {
            Tree(c.root);
            ADD_FAILURE() << "loaded: " << c.root;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // The message has to name the source of the tree as well as the fault.
            EXPECT_NE(std::string(e.what()).find("test tree"), std::string::npos) << e.what();
        }
    }
}

TEST_F(GraphTest, BlackboardsCreateOnWriteAndListInOrder) {
    Blackboard board;
    board.Set("_attackResponseChance", 30);
    board.Set("speed", 1.5f);
    // Writing an existing name replaces its value in place: the list stays at three entries and
    // this one stays first.
    board.Set("_attackResponseChance", 60);
    board.Set("name", std::string("Brawler"));
    ASSERT_EQ(board.variables().size(), 3u);
    EXPECT_EQ(board.variables()[0].name, "_attackResponseChance");
    EXPECT_EQ(Blackboard::ValueText(board.variables()[0].value), "60");
    EXPECT_EQ(Blackboard::ValueText(board.variables()[1].value), "1.5");
    // A float read as an int is cut off, not rounded: 1.5 gives 1.
    EXPECT_EQ(board.GetInt("speed"), 1);
    // Text is not converted to a number. The result is empty rather than 0, so a caller can tell
    // it from a stored 0.
    EXPECT_EQ(board.GetFloat("name"), std::nullopt);
    EXPECT_EQ(board.GetInt("missing"), std::nullopt);
}

}  // namespace
