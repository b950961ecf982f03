// Contact callbacks per collider pair: Enter once, Stay every step, Exit once, also when the
// pair vanishes for any reason; triggers report overlaps and stop nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_fixture;

namespace {

// Records physics callbacks as text and checks their order and number. A Recorder turns each
// callback into a "what name" string in the order of arrival, and for collisions also keeps a copy
// of the Collision. The fixture puts one on the floor before a test adds its bodies, so the
// floor's log starts with the first contact. Tests then place bodies, step the scene and compare
// strings; the parameterised suite reuses the fixture and swaps in a different way of ending the
// pair.
struct Recorder : Component {
    std::vector<std::string> log;
    std::vector<Collision> collisions;
    // The handle tests false once its collider is destroyed, so the Exit for a destroyed object
    // can still be logged, as "Exit (gone)".
    static std::string Name(const Handle<Collider>& c) { return c ? c->object().name : "(gone)"; }
    void Note(const char* what, const Collision& c) {
        log.push_back(std::string(what) + " " + Name(c.collider));
        collisions.push_back(c);
    }
    void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c); }
    void OnTriggerEnter(Collider& c) override { log.push_back("TriggerEnter " + c.object().name); }
    void OnTriggerStay(Collider& c) override { log.push_back("TriggerStay " + c.object().name); }
    void OnTriggerExit(Collider& c) override { log.push_back("TriggerExit " + c.object().name); }
    // Matches whole entries, so counting "Enter Ball" does not pick up "TriggerEnter Ball".
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

struct ContactTest : ::testing::Test {
    Scene scene;
    // Members initialise in declaration order: the scene must come before the floor, and the floor
    // before its recorder.
    Object* floor = scene.Floor();
    Recorder* floorLog = floor->AddComponent<Recorder>();
};

TEST_F(ContactTest, RestingBoxGetsEnterOnceThenStayEveryStepThenExitWhenLifted) {
    // The box's underside starts at 0.6 - 0.5 = 0.1 above the floor, so it is already falling when
    // it lands and the Enter carries a real relative velocity.
    Object* box = scene.Box("Box", {0, 0.6f}, {1, 1});
    auto* boxLog = box->AddComponent<Recorder>();
    scene.Step(30);
    ASSERT_EQ(floorLog->Count("Enter Box"), 1);
    EXPECT_EQ(floorLog->log.front(), "Enter Box");
    int stays = floorLog->Count("Stay Box");
    // Holds only if the log has nothing but one Enter and Stays: a bounce that logged an Exit
    // would break the equality.
    EXPECT_EQ(stays, static_cast<int>(floorLog->log.size()) - 1);  // one Stay per step after Enter
    EXPECT_EQ(boxLog->Count("Enter Floor"), 1);
    // Refers into the recorder's vector, which may reallocate on the next contact, so it is read
    // before the scene steps again.
    const Collision& hit = boxLog->collisions.front();
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f);  // out of the floor, towards the box
    EXPECT_GT(hit.relativeVelocity.y, 0);                // the floor rises towards the falling box
    EXPECT_GT(boxLog->collisions.back().impulse.y, 0);   // the floor holds the box up
    box->transform().SetPosition({0, 5, 0});
    scene.Step(2);
    EXPECT_EQ(floorLog->Count("Exit Box"), 1);
    EXPECT_EQ(floorLog->log.back(), "Exit Box");
    // The Stay count from before the lift must not have grown: the step that reports the Exit
    // reports no Stay.
    EXPECT_EQ(floorLog->Count("Stay Box"), stays + 0);
}

struct VanishCase {
    const char* name;
    std::function<void(Scene&, Object* box)> act;
    const char* expectedExit;
};

// ContactTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PairVanishes : public ContactTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(PairVanishes, OtherSideGetsOneExitAtTheNextStep) {
    // Starts exactly on the floor (0.5 - 0.5 = 0), on layer 9 while the floor is on layer 0, so
    // the layer cases can separate this pair.
    Object* box = scene.Box("Box", {0, 0.5f}, {1, 1}, 1, 9);
    scene.Step(5);
    ASSERT_EQ(floorLog->Count("Enter Box"), 1);
    GetParam().act(scene, box);
    scene.Step(5);
    EXPECT_EQ(floorLog->Count(GetParam().expectedExit), 1);
    // Being last as well as single, the Exit was not followed by a Stay or a new Enter in the
    // remaining steps.
    EXPECT_EQ(floorLog->log.back(), GetParam().expectedExit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairVanishes,
    ::testing::Values(
        VanishCase{"ColliderDisabled", [](Scene&, Object* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); }, "Exit Box"},
        VanishCase{"ObjectHidden", [](Scene&, Object* b) { b->SetActive(false); }, "Exit Box"},
        VanishCase{"BodyRemoved", [](Scene& s, Object* b) { s.world.DestroyImmediate(b->GetComponent<Rigidbody>()); }, "Exit Box"},
        VanishCase{"ObjectDestroyed", [](Scene& s, Object* b) { s.world.Destroy(b); }, "Exit (gone)"},
        VanishCase{"LayerPairIgnored", [](Scene& s, Object*) { s.physics.IgnoreLayerCollision(0, 9); }, "Exit Box"},
        VanishCase{"LayerChanged", [](Scene& s, Object* b) {
                       // Layer 10 is ignored while the box is still on layer 9, so it is the layer
                       // change on the next line that ends the pair.
                       s.physics.IgnoreLayerCollision(0, 10);
                       b->layer = 10;
                   }, "Exit Box"},
        VanishCase{"ColliderPairIgnored", [](Scene& s, Object* b) {
                       // The action receives just the scene and the box, so the floor is looked up
                       // by the name Scene::Floor gives it.
                       s.physics.IgnoreCollision(*b->GetComponent<BoxCollider>(),
                                                 *s.world.Find("Floor")->GetComponent<BoxCollider>());
                   }, "Exit Box"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, IgnoredLayersPassThroughAndMeetAgainWhenRestored) {
    scene.physics.IgnoreLayerCollision(0, 9);
    // The underside is at 0.45 - 0.5 = -0.05, so the box overlaps the floor from the start;
    // without gravity it stays there until the layers meet again.
    Object* box = scene.Box("Box", {0, 0.45f}, {1, 1}, 1, 9);
    box->GetComponent<Rigidbody>()->SetUseGravity(false);
    scene.Step(3);
    EXPECT_TRUE(floorLog->log.empty());
    scene.physics.IgnoreLayerCollision(0, 9, false);
    scene.Step();
    EXPECT_EQ(floorLog->log, std::vector<std::string>{"Enter Box"});
}

TEST_F(ContactTest, EveryChildColliderIsItsOwnPair) {
    // The body's underside is at 0.5 - 0.2 = 0.3, clear of the floor, while the feet sit at 0.5 -
    // 0.3 = 0.2 with radius 0.2 and just touch it. The frozen rotation keeps the body from tipping
    // off one foot.
    Object* body = scene.Box("Body", {0, 0.5f}, {0.4f, 0.4f});
    body->GetComponent<Rigidbody>()->SetConstraints({false, false, true});
    for (float x : {-0.8f, 0.8f}) {
        Object* foot = scene.world.CreateObject(x < 0 ? "Left Foot" : "Right Foot", body);
        foot->transform().SetLocalPosition({x, -0.3f, 0});
        foot->AddComponent<SphereCollider>()->SetRadius(0.2f);
    }
    auto* bodyLog = body->AddComponent<Recorder>();
    scene.Step(20);
    EXPECT_EQ(floorLog->Count("Enter Left Foot"), 1);
    EXPECT_EQ(floorLog->Count("Enter Right Foot"), 1);
    EXPECT_EQ(bodyLog->Count("Enter Floor"), 2);  // the body's object hears about both feet
}

TEST_F(ContactTest, TriggerReportsOverlapAndStopsNothing) {
    Object* zone = scene.Box("Zone", {0, 2}, {2, 1}, 0);
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    Object* ball = scene.Ball("Ball", {0, 3}, 0.1f);
    // 60 steps of 0.02 s give the ball 1.2 s to cross the zone, which spans y 1.5 to 2.5, and
    // reach the floor. Held up by the zone it would rest near 2.6, far above the 0.2 checked
    // below.
    scene.Step(60);
    EXPECT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);
    EXPECT_GT(zoneLog->Count("TriggerStay Ball"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
    EXPECT_LT(ball->transform().position().y, 0.2f);  // fell through to the floor
    EXPECT_EQ(floorLog->Count("Enter Ball"), 1);
}

}  // namespace
