#pragma once
// Shared by the graph tests: a fresh World on the test content with the graph types and a few
// test tasks registered. Tasks write what happens into the agent's Journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/graph/BlackboardComponent.h"
#include "engine/graph/GraphSystem.h"
#include "engine/graph/TaskRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace graphtest {

struct Journal : engine::Component {
    std::vector<std::string> lines;
    bool flag = false;  // consumed by ConsumeFlag
    int checks = 0;
    int requested = 0;  // read by Requested, cleared by Enter
    void Enter(std::string state) {
        lines.push_back("enter " + state);
        requested = 0;
    }
    static void Methods(engine::MethodList<Journal>& m) { m("Enter", &Journal::Enter); }
};

inline Journal& JournalOf(engine::Task& t) { return *t.agent().GetComponent<Journal>(); }

/// Takes the agent's flag, as a threat detector's one-shot flag is taken.
struct ConsumeFlag : engine::ConditionTask {
    bool Check() override {
        Journal& j = JournalOf(*this);
        ++j.checks;
        bool raised = j.flag;
        j.flag = false;
        return raised;
    }
};

struct Requested : engine::ConditionTask {
    int state = 0;
    bool Check() override { return JournalOf(*this).requested == state; }
    static void Fields(engine::FieldList<Requested>& f) { f("state", &Requested::state); }
};

/// Logs its calls; ends after `steps` steps (-1: never), or in Start with endInStart.
struct Record : engine::ActionTask {
    std::string label = "a";
    int steps = 1;
    bool endInStart = false;
    engine::BBParam<int> bound;
    int inits = 0, runs = 0, stepped = 0;  // run-time state, per instance
    void Note(const std::string& what) { JournalOf(*this).lines.push_back(label + " " + what); }
    void Init() override { ++inits; }
    void Start() override {
        ++runs;
        stepped = 0;
        Note("start " + std::to_string(bound.value()) + " run " + std::to_string(runs));
        if (endInStart) End();
    }
    void Step() override {
        Note("step");
        if (++stepped == steps) End();
    }
    void Stop(bool interrupted) override { Note(interrupted ? "stop interrupted" : "stop"); }
    static void Fields(engine::FieldList<Record>& f) {
        f("label", &Record::label)("steps", &Record::steps)("endInStart", &Record::endInStart)("bound", &Record::bound);
    }
};

class GraphTest : public ::testing::Test {
protected:
    GraphTest() {
        engine::Assets::SetRoot(FIGHTER_TEST_DATA);
        engine::Assets::Clear();
        engine::RegisterGraphTypes();
        engine::TypeRegistry::Register<Journal>("Journal");
        engine::TaskRegistry::Register<ConsumeFlag>("ConsumeFlag");
        engine::TaskRegistry::Register<Requested>("Requested");
        engine::TaskRegistry::Register<Record>("Record");
        world.time().maximumDeltaTime = 0.25f;  // frames of 1/8 s keep times exact
        world.AddSystem<engine::GraphSystem>();
    }
    struct Agent {
        engine::Object* object;
        engine::BehaviourTreeOwner* owner;
        Journal* journal;
    };
    Agent MakeAgent(const std::string& name = "Fighter") {
        engine::Object* o = world.CreateObject(name);
        return {o, o->AddComponent<engine::BehaviourTreeOwner>(), o->AddComponent<Journal>()};
    }
    static std::shared_ptr<const engine::BehaviourTree> Tree(const std::string& rootJson) {
        engine::ReadContext ctx("test tree");
        return engine::BehaviourTree::FromJson(engine::Json::parse(R"({"name": "Test", "root": )" + rootJson + "}"), ctx);
    }
    static std::vector<std::string> Take(Journal* j) {
        auto out = j->lines;
        j->lines.clear();
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.125f);
    }

    engine::World world;
};

using Lines = std::vector<std::string>;

}  // namespace graphtest
