/*
 * Checks that faulty animation content is refused with an error that points to the spot, and that
 * a sound authored rig plays. Tables of broken clips and controllers go through ExpectRejected,
 * which loads each from a JSON string and compares the file, key path and message of the
 * ContentError. The later tests use content files and whole object trees: loading a controller
 * throws, while World::BuildFromJson returns null and writes to the log, which LogOf captures.
 */
#include "AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {
// One faulty input and the error expected for it. Path steps are joined by dots and list entries
// count from 0, so the second state is states.1.
struct BadCase {
    const char* json;
    const char* path;     // where the error points
    const char* problem;  // part of what it says
};

template <class T>
void ExpectRejected(const BadCase& c) {
    SCOPED_TRACE(c.json);
    ReadContext ctx("anim/bad.json");
    try {
        AssetLoader<T>::Load(Json::parse(c.json), ctx);
        // Records the miss without leaving the test, so the remaining cases of the table still
        // run.
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "anim/bad.json");
        EXPECT_EQ(e.path, c.path);
        // The path must match exactly, but the message only has to contain the phrase.
        EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
    }
}
}  // namespace

TEST_F(AnimTest, BadClipsAreRejectedNamingTheKey) {
    // The first case also lacks a length, yet expects bones.0: a bone without curves is reported
    // before the length is judged. The two entries for bone A animate different axes and still
    // count as a duplicate, reported at the later one.
    const BadCase cases[] = {
        {R"({"bones": [{"path": "Bones/Upper"}]})", "bones.0", "has no curve"},
        {R"({"bones": [{"path": "Bones/Upper", "angle": [[0, 5]]}]})", "length", "longer than 0"},
        {R"({"length": -1, "bones": [{"path": "Bones/Upper", "angle": [[0, 5]]}]})", "length", "longer than 0"},
        {R"({"length": 1, "bones": [{"path": "A", "x": [[0, 1]]}, {"path": "A", "y": [[0, 1]]}]})", "bones.1", "twice"},
        {R"({"length": 1, "bones": [{"path": "A", "angle": [[-1, 1], [1, 2]]}]})", "bones.0", "before time 0"},
        {R"({"length": 1, "events": [{"time": 2, "method": "NoteInt"}]})", "events.0", "outside the clip"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "Nope"}]})", "events.0", "bindable method 'Nope'"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "NoteObject", "arg": {"obj": "A"}}]})", "events.0.arg",
         "expected {\"object\""},
        {R"({"length": 1, "loop": "yes"})", "loop", "expected true or false"},
    };
    for (const BadCase& c : cases) ExpectRejected<AnimationClip>(c);
}

TEST_F(AnimTest, BadControllersAreRejectedNamingTheKey) {
    // A state's transition may have an exit time in place of conditions, while an any-state one
    // with only an exit time is refused. Condition modes must fit the parameter type: Equals is
    // refused for a Bool, and Less on an Int needs a value to compare with.
    const BadCase cases[] = {
        {R"({"states": []})", "states", "at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states.1", "declared twice"},
        {R"({"states": [{"name": "A", "clip": "anim/clips/none.json"}]})", "states.0.clip", "no content file"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState", "no state named 'B'"},
        {R"({"parameters": [{"name": "P", "type": "Bool", "defaultValue": 3}], "states": [{"name": "A"}]})",
         "parameters.0.defaultValue", "true or false"},
        {R"({"parameters": [{"name": "P", "type": "Float"}], "states": [{"name": "A"}]})", "parameters.0.type",
         "unknown value 'Float'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})", "states.0.transitions.0.to",
         "no state named 'B'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "states.0.transitions.0", "conditions or an exit time"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1, "duration": -1}]}]})",
         "states.0.transitions.0.duration", "0 or more"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "IsTrue"}]}]}]})",
         "states.0.transitions.0.conditions.0.parameter", "no parameter named 'P'"},
        {R"({"parameters": [{"name": "P", "type": "Bool"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Equals", "value": 1}]}]}]})",
         "states.0.transitions.0.conditions.0.mode", "does not suit the Bool parameter 'P'"},
        {R"({"parameters": [{"name": "P", "type": "Int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Less"}]}]}]})",
         "states.0.transitions.0.conditions.0.value", "needs a 'value'"},
        {R"({"states": [{"name": "A"}], "anyState": [{"to": "A", "exitTime": 1}]})", "anyState.0", "needs conditions"},
    };
    for (const BadCase& c : cases) ExpectRejected<AnimatorController>(c);
}

TEST_F(AnimTest, FaultsOfAControllersClipAndOfBonesNameTheirOwnFile) {
    try {
        Assets::Load<AnimatorController>("anim/controllers/broken_clip.json");
        FAIL() << "a controller with a broken clip must not load";
    } catch (const ContentError& e) {
        // The error names the clip that holds the fault, not the controller that asked for it, and
        // the path counts from the clip's own root.
        EXPECT_EQ(e.file, "anim/clips/broken.json");
        EXPECT_EQ(e.path, "bones.0");
    }

    Json rig = Json::parse(R"({"name": "Rig", "children": [{"name": "Bone", "components": [{"type": "Bone2D", "length": -2}]}]})");
    std::string log = LogOf([&] { EXPECT_EQ(world.BuildFromJson(rig, "templates/rig.json"), nullptr); });
    EXPECT_NE(log.find("templates/rig.json"), std::string::npos) << log;
    EXPECT_NE(log.find("children.0.components.0.length"), std::string::npos) << log;
}

TEST_F(AnimTest, AnAuthoredAnimatorPlaysItsControllerAndABrokenOneStopsTheBuild) {
    // This rig has no Lower bone and no EventProbe, though "Wave" animates the one and calls the
    // other; Upper must be posed all the same.
    Json rig = Json::parse(R"({"name": "Authored", "components": [{"type": "Animator", "controller": "anim/controllers/fighter.json"}],
        "children": [{"name": "Bones", "children": [{"name": "Upper", "components": [{"type": "Bone2D", "length": 0.5}]}]}]})");
    Object* authored = world.BuildFromJson(rig, "templates/authored.json");
    ASSERT_NE(authored, nullptr);
    world.Frame(0.25f);
    EXPECT_EQ(authored->GetComponent<Animator>()->GetCurrentStateName(), "Idle");
    // "Wave" turns Upper from 0 to 90 degrees in its first 0.5 s, so 0.25 s gives 45.
    EXPECT_NEAR(Angle(authored->FindChild("Bones/Upper")), 45, 1e-3);

    // Only the controller path changes in a rig that has just been built, so the null result must
    // come from it.
    rig["components"][0]["controller"] = "anim/controllers/broken_clip.json";
    std::string log = LogOf([&] { EXPECT_EQ(world.BuildFromJson(rig, "templates/authored.json"), nullptr); });
    EXPECT_NE(log.find("anim/clips/broken.json"), std::string::npos) << log;
}
