/*
 * Exercises the life of objects and components in a World: waking, starting, hiding, destroying,
 * finding and moving within the hierarchy. Most tests change the tree, sometimes from inside a
 * component's Update, and then read the hooks that ran from the fixture's shared log. Take empties
 * that log, so each check sees just the hooks since the previous one. Where an object is destroyed
 * and checked afterwards, a Handle stands in for the raw pointer, which would dangle.
 */
#include "SceneFixture.h"

using namespace engine;
using namespace scenetest;

TEST_F(SceneTest, StartComesAfterTheCreatorsSynchronousSetUp) {
    struct Creator : Component {
        Recorder* made = nullptr;
        void Update() override {
            if (made) return;
            made = world().CreateObject("Child")->AddComponent<Recorder>();
            made->label = "set up by creator";
        }
        World& world() { return object().world(); }
    };
    // This override replaces Recorder's Start and logs nothing; it keeps the label as it was when
    // Start ran.
    struct StartProbe : Recorder {
        std::string labelAtStart;
        void Start() override { labelAtStart = label; }
    };
    Object* o = world.CreateObject("Probe");
    auto* probe = o->AddComponent<StartProbe>();
    probe->label = "changed after AddComponent";
    world.Frame(0.016f);
    EXPECT_EQ(probe->labelAtStart, "changed after AddComponent");

    world.CreateObject("Creator")->AddComponent<Creator>();
    world.Frame(0.016f);
    // Drops the first frame's entries. The child's Awake and OnEnable are among them under the
    // default label "r", because AddComponent runs them before the creator can set the label.
    Take();
    world.Frame(0.016f);
    auto events = Take();
    ASSERT_FALSE(events.empty());
    // The child made during the previous frame's Update starts at the head of this one, before the
    // older probe's Update.
    EXPECT_EQ(events.front(), "set up by creator.Start");
}

TEST_F(SceneTest, ActivationPropagatesToDescendantsAndWakesLazily) {
    Object* root = world.CreateObject("Root");
    root->SetActive(false);
    Object* child = world.CreateObject("Child", root);
    // The label can be set this late because Awake waits for the parent to become active.
    child->AddComponent<Recorder>()->label = "child";
    EXPECT_TRUE(Take().empty());  // nothing wakes inside an inactive parent
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    root->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    root->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"}));
    world.Frame(0.016f);
    EXPECT_TRUE(Take().empty());  // no frame callbacks while hidden
    // Showing the child again brings OnEnable but no second Awake. Start comes only now, as no
    // frame had run while the child was active.
    root->SetActive(true);
    world.Frame(0.016f);
    auto events = Take();
    EXPECT_EQ(events[0], "child.OnEnable");
    EXPECT_EQ(events[1], "child.Start");

    auto* rec = child->GetComponent<Recorder>();
    rec->SetEnabled(false);
    // Disabling what is already disabled changes nothing, so a single OnDisable is expected.
    rec->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Destroyer : Component {
        Handle<Object> target;
        bool foundAfter = false, handleAfter = false, tagFound = false;
        void Update() override {
            Object* t = target.Get();
            if (!t) return;
            object().world().Destroy(t);
            // This search covers inactive objects too, so a null result shows that the pending
            // destruction hides the victim, not its active state.
            foundAfter = object().world().FindIncludingInactive("Victim") != nullptr;
            handleAfter = static_cast<bool>(target);
            tagFound = object().world().FindWithTag("Enemy") != nullptr;
        }
    };
    Object* victim = world.CreateObject("Victim");
    victim->tag = "Enemy";
    Object* child = world.CreateObject("VictimChild", victim);
    child->AddComponent<Recorder>()->label = "v";
    auto* d = world.CreateObject("Destroyer")->AddComponent<Destroyer>();
    d->target = victim;
    Handle<Object> childHandle(child);
    world.Frame(0.016f);
    EXPECT_TRUE(d->handleAfter);    // still alive until the frame ends
    EXPECT_FALSE(d->foundAfter);    // but finds skip it
    EXPECT_FALSE(d->tagFound);
    EXPECT_FALSE(d->target);        // gone after the frame
    EXPECT_FALSE(childHandle);      // with its children
    auto events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "v.OnDestroy"), events.end());
    EXPECT_EQ(world.Find("Victim"), nullptr);
}

TEST_F(SceneTest, DestroyImmediateInsideUpdateIsSafe) {
    struct Killer : Component {
        Handle<Object> target;
        void Update() override {
            // The target is destroyed before its own turn in the same round of Update calls, so
            // the loop over components must cope with an entry vanishing ahead of it.
            if (Object* t = target.Get()) object().world().DestroyImmediate(t);
        }
    };
    auto* k = world.CreateObject("Killer")->AddComponent<Killer>();
    Object* later = world.CreateObject("Later");
    later->AddComponent<Recorder>()->label = "later";
    k->target = later;
    world.Frame(0.016f);
    auto events = Take();
    EXPECT_EQ(std::find(events.begin(), events.end(), "later.Update"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "later.OnDestroy"), events.end());
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(SceneTest, FindsByNamePathTagAndType) {
    Object* a = world.CreateObject("UiManager");
    Object* screen = world.CreateObject("Main Menu", a);
    world.CreateObject("Play Button", screen)->AddComponent<Recorder>();
    screen->tag = "Screen";
    // The path given to FindChild starts below the object itself, and its trailing slash is
    // ignored.
    EXPECT_EQ(world.Find("UiManager/Main Menu/Play Button"), a->FindChild("Main Menu/Play Button/"));
    EXPECT_EQ(world.FindWithTag("Screen"), screen);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), world.FindObjectOfType<Recorder>());
    screen->SetActive(false);
    // The recorder's own object is still active by itself; its parent being off is enough to leave
    // it out of the default search.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(a->FindChild("Main Menu/Nope"), nullptr);
}

TEST_F(SceneTest, TransformHierarchyComposesAndReparentKeepsWorldPose) {
    Object* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({2, 0, 0});
    parent->transform().SetLocalRotation(QuatFromZDegrees(90));
    parent->transform().SetLocalScale({-1, 1, 1});
    Object* child = world.CreateObject("Child", parent);
    // Scale comes first, then rotation, then position: (1, 0) is mirrored to (-1, 0), turned by 90
    // degrees to (0, -1) and moved to (2, -1).
    child->transform().SetLocalPosition({1, 0, 0});
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().y, -1, 1e-5);
    // The mirrored, turned frame came along: one unit up in the world is one unit left locally.
    Vec3 local = child->transform().InverseTransformPoint({2, 0, 0});
    // Seen from the child at (2, -1) the point is offset by (0, 1). Undoing the turn gives (1, 0),
    // and undoing the mirroring gives (-1, 0).
    EXPECT_NEAR(local.x, -1, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
}
