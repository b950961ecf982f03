// The flow graph, updated by the GraphSystem in the frame's flow phase.
#include "GraphFixture.h"

#include "engine/graph/FlowGraphOwner.h"

using namespace engine;
using namespace graphtest;

namespace {

/// Writes a request in Update, as the game's hub does, to show it is entered the same frame.
struct Requester : Component {
    // Zero means no request, because Update tests it as a bool, so a state number of 0 can't be
    // asked for this way.
    int request = 0;
    void Update() override {
        if (request) GetComponent<Journal>()->requested = request;
        // Clearing it here makes one written request count once. The copy in the Journal lasts
        // until Journal::Enter resets it.
        request = 0;
    }
};

class FlowGraphTest : public GraphTest {
protected:
    FlowGraphTest() {
        Object* o = world.CreateObject("GameManager");
        journal = o->AddComponent<Journal>();
        requester = o->AddComponent<Requester>();
        owner = o->AddComponent<FlowGraphOwner>();
        owner->graph = AssetRef<FlowGraph>("flow/game.json");
    }
    Journal* journal;
    Requester* requester;
    FlowGraphOwner* owner;
};

TEST_F(FlowGraphTest, StartEntersTheFirstStateAtOnce) {
    owner->StartGraph();
    EXPECT_EQ(Take(journal), (Lines{"enter Start"}));
    EXPECT_EQ(owner->currentStateName(), "Start");
    Frames(3);
    EXPECT_TRUE(journal->lines.empty());
}

TEST_F(FlowGraphTest, ARequestWrittenInUpdateIsEnteredThatFrameAndCanReenter) {
    owner->StartGraph();
    Take(journal);
    // Request 1 leads to Title. Asking for it again below, while Title is current, must run its
    // enter method a second time.
    requester->request = 1;
    Frames(1);
    EXPECT_EQ(Take(journal), (Lines{"enter Title"}));
    requester->request = 1;
    Frames(1);
    EXPECT_EQ(Take(journal), (Lines{"enter Title"}));
    EXPECT_EQ(owner->currentStateName(), "Title");
}

TEST_F(FlowGraphTest, AStateRunsItsNodeAndLeavesAfterIt) {
    owner->StartGraph();
    Take(journal);
    // Request 2 leads to Intro, whose Record node starts and takes its first step in the frame of
    // entry. The second step, a frame later, ends the node, and Title is entered only in the frame
    // after that.
    requester->request = 2;
    Frames(1);
    EXPECT_EQ(Take(journal), (Lines{"enter Intro", "intro start 0 run 1", "intro step"}));
    Frames(1);
    EXPECT_EQ(Take(journal), (Lines{"intro step", "intro stop"}));
    Frames(1);
    EXPECT_EQ(Take(journal), (Lines{"enter Title"}));
}

TEST_F(FlowGraphTest, LeavingAStateInterruptsItsRunningNode) {
    owner->StartGraph();
    requester->request = 2;
    Frames(1);
    Take(journal);
    // The expected lines hold no "intro step" for this frame, so the request is acted on before
    // the running node could step again.
    requester->request = 1;
    Frames(1);
    EXPECT_EQ(Take(journal), (Lines{"intro stop interrupted", "enter Title"}));
    owner->StopGraph();
    // After StopGraph the request still reaches the Journal, but nothing reads it, so two frames
    // leave no line.
    requester->request = 2;
    Frames(2);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_FALSE(owner->IsRunning());
}

TEST_F(FlowGraphTest, BadGraphsFailToLoadNamingThePlace) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"name": "g", "first": "X", "states": [{"name": "A"}]})", "first: no state named 'X'"},
        {R"({"name": "g", "first": "A", "states": [{"name": "A", "enter": "NoSuchMethod"}]})", "NoSuchMethod"},
        {R"({"name": "g", "first": "A", "states": [{"name": "A"}, {"name": "A"}]})", "a second state named 'A'"},
        {R"({"name": "g", "first": "A", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "transitions.0.to"},
        {R"({"name": "g", "first": "A", "states": [{"name": "A", "enter": {"method": "Enter", "target": "X"}}]})", "remove \"target\""},
    };
    for (const Case& c : cases) {
        ReadContext ctx("test graph");
        try {
            FlowGraph::FromJson(Json::parse(c.json), ctx);
            // The next line is reached only if no error was thrown. ADD_FAILURE doesn't stop the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
