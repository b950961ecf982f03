/*
 * Gives each scene test its own World and one log that shows what ran and in which order. Recorder
 * hooks and PhaseRecorder phases append to the same list, so their entries interleave as they
 * happened. A test runs frames or changes objects, then calls Take to fetch the entries and empty
 * the log.
 */
#pragma once
// Shared by the scene tests: a fresh World on the test content, and a component that records
// every hook it receives into one shared log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace scenetest {

// A static inside an inline function is one object for the whole program, so every test source
// shares this list.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

struct Recorder : engine::Component {
    std::string label = "r";
    int hits = 0;
    std::vector<std::string> notes;
    // The label is read at the time of the call, so renaming a recorder affects later entries
    // only.
    void Note(const std::string& what) { Events().push_back(label + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Hit(int n) { hits += n; }
    static void Fields(engine::FieldList<Recorder>& f) { f("label", &Recorder::label)("notes", &Recorder::notes); }
    static void Methods(engine::MethodList<Recorder>& m) { m("Hit", &Recorder::Hit); }
};

/// Records the engine phases a system sees.
struct PhaseRecorder : engine::System {
    void Input() override { Events().push_back("Input"); }
    // Adding 0.5 rounds to whole milliseconds; the cast alone would cut a product just below 20
    // down to 19.
    void PhysicsStep(float dt) override { Events().push_back("Physics " + std::to_string(static_cast<int>(dt * 1000 + 0.5f))); }
    void FlowUpdate() override { Events().push_back("Flow"); }
    void TweenUpdate(float, float) override { Events().push_back("Tween"); }
    void AnimationUpdate(float) override { Events().push_back("Anim"); }
    void LayoutUpdate() override { Events().push_back("Layout"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(FIGHTER_TEST_DATA);
        engine::TypeRegistry::Register<Recorder>("Recorder");
        engine::Layers::Load(engine::Assets::LoadJson("project/layers.json"), "project/layers.json");
        // The log outlives each test's world, so entries of an earlier test have to go.
        Events().clear();
    }
    std::vector<std::string> Take() {
        auto out = Events();
        Events().clear();
        return out;
    }
    engine::World world;
};

}  // namespace scenetest
