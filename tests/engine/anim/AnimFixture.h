#pragma once
// Shared by the animation tests: a fresh World on the test content holding a two-bone rig
//   Fighter (Animator, EventProbe) / Bones / Upper (Bone2D 1 m) / Lower (Bone2D 1 m at x 1)
// playing anim/controllers/fighter.json, with frames of any length up to 4 s.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Bone2D.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace animtest {

/// Hears clip events and writes what it heard, one line each.
struct EventProbe : engine::Component {
    std::vector<std::string> heard;
    void NoteInt(int v) { heard.push_back("int " + std::to_string(v)); }
    void NoteFloat(float v) {
        std::ostringstream out;
        out << "float " << v;
        heard.push_back(out.str());
    }
    void NoteString(std::string s) { heard.push_back(s); }
    void NoteObject(engine::Object* o) { heard.push_back("object " + (o ? o->name : std::string("none"))); }
    static void Methods(engine::MethodList<EventProbe>& m) {
        m("NoteInt", &EventProbe::NoteInt)("NoteFloat", &EventProbe::NoteFloat)("NoteString", &EventProbe::NoteString)(
            "NoteObject", &EventProbe::NoteObject);
    }
};

inline constexpr const char* kController = "anim/controllers/fighter.json";

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(FIGHTER_TEST_DATA);
        engine::RegisterAnimTypes();
        engine::TypeRegistry::Register<EventProbe>("EventProbe");  // before clips load: events name its methods
        world.time().maximumDeltaTime = 4;
        fighter = world.CreateObject("Fighter");
        BuildBones();
        probe = fighter->AddComponent<EventProbe>();
        animator = fighter->AddComponent<engine::Animator>();
        animator->SetRuntimeController(engine::Assets::Load<engine::AnimatorController>(kController));
    }
    /// (Re)creates Bones/Upper/Lower; the previous bones, if any, are destroyed first.
    void BuildBones() {
        if (engine::Object* old = fighter->FindChild("Bones")) world.DestroyImmediate(old);
        engine::Object* bones = world.CreateObject("Bones", fighter);
        upper = world.CreateObject("Upper", bones);
        upper->AddComponent<engine::Bone2D>();
        lower = world.CreateObject("Lower", upper);
        lower->transform().SetLocalPosition({1, 0, 0});
        lower->AddComponent<engine::Bone2D>();
    }
    /// Local z angle in degrees, in (-180, 180].
    static float Angle(engine::Object* o) {
        float z = engine::EulerDegreesFromQuat(o->transform().localRotation()).z;
        return z > 180 ? z - 360 : z;
    }
    /// The log lines written while `run` runs.
    template <class F>
    static std::string LogOf(F&& run) {
        engine::Log::SetCapture(true);
        engine::Log::TakeCaptured();
        run();
        std::string lines = engine::Log::TakeCaptured();
        engine::Log::SetCapture(false);
        return lines;
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }

    engine::World world;
    engine::Object* fighter = nullptr;
    engine::Object* upper = nullptr;
    engine::Object* lower = nullptr;
    EventProbe* probe = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace animtest
