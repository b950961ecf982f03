/*
 * Builds objects from templates and scene files through the fixture's world and checks what
 * results: copies that share no state, load errors that carry file, path and problem, scene
 * changes that spare kept objects, and bindings that find a method by name. Loaded content goes
 * into Instantiate or LoadScene, and the checks then read components, positions or the fixture's
 * event list. The tests need the JSON files in the content folder to hold the exact names,
 * positions and note counts asserted here.
 */
#include "SceneFixture.h"

#include "engine/scene/Template.h"

using namespace engine;
using namespace scenetest;

TEST_F(SceneTest, InstancesAreDeepCopiesOfTheTemplate) {
    auto tmpl = Assets::Load<Template>("templates/fighter.json");
    Object* one = world.Instantiate(*tmpl, nullptr, {5, 0, 0}, Quat(1, 0, 0, 0));
    Object* two = world.Instantiate(*tmpl);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->name, "Fighter");
    EXPECT_EQ(one->tag, "Player1");
    EXPECT_EQ(one->layer, Layers::NameToLayer("Physics 1"));
    // The position handed to Instantiate replaces the template's own, which the second copy shows
    // to be (1, 2, 0).
    EXPECT_EQ(one->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(two->transform().position(), Vec3(1, 2, 0));
    Object* head = one->FindChild("Bones/Head");
    ASSERT_TRUE(head);
    EXPECT_NEAR(head->transform().position().y, 1.5f, 1e-6);

    auto* rec = one->GetComponent<Recorder>();
    rec->notes.push_back("only mine");
    EXPECT_EQ(two->GetComponent<Recorder>()->notes.size(), 2u);
    EXPECT_EQ(world.Instantiate(*tmpl)->GetComponent<Recorder>()->notes.size(), 2u);

    // A copy of a live object copies its authored fields, changed ones included.
    Object* three = world.Instantiate(*one);
    // Two notes come from the template and one was pushed into the live object above, so its copy
    // starts with three.
    EXPECT_EQ(three->GetComponent<Recorder>()->notes.size(), 3u);
    EXPECT_FALSE(three->FindChild("Hidden")->activeSelf());
    EXPECT_NE(three->FindChild("Bones/Head"), head);

    // Inactive children are built but not woken.
    auto events = Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "hidden.Awake"), 0);
    // Four copies were made in all: one, two, the unnamed one and three, so the active head wakes
    // four times.
    EXPECT_EQ(std::count(events.begin(), events.end(), "head.Awake"), 4);
}

TEST_F(SceneTest, MalformedTemplateIsOneMessageNamingFilePathAndExpectation) {
    try {
        Assets::Load<Template>("templates/bad_field.json");
        FAIL() << "a bad field must not load";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "templates/bad_field.json");
        // The path counts from zero: first child, its first component, then the field.
        EXPECT_EQ(e.path, "children.0.components.0.label");
        EXPECT_EQ(e.problem, "expected a string");
    }
    EXPECT_THROW(Assets::Load<Template>("templates/missing.json"), ContentError);
    // A scene placing a broken template is itself broken, and a template placing itself too.
    EXPECT_THROW(World::ReadSceneFile("scenes/places_bad.json"), ContentError);
    EXPECT_THROW(Assets::Load<Template>("templates/loop.json"), ContentError);
    EXPECT_THROW(Assets::LoadJson("../outside.json"), ContentError);
}

TEST_F(SceneTest, ScenesReplaceEverythingButKeptObjects) {
    Object* kept = world.CreateObject("GameManager");
    world.DontDestroyOnLoad(kept);
    Object* dropped = world.CreateObject("Boot Screen");
    // The raw pointer dangles once the scene change destroys the object, so only the handle may be
    // asked afterwards.
    Handle<Object> droppedHandle(dropped);
    ASSERT_TRUE(world.LoadScene("arena"));
    EXPECT_FALSE(droppedHandle);
    EXPECT_EQ(world.Find("GameManager"), kept);
    Object* fighter = world.Find("Fighter One");
    ASSERT_TRUE(fighter);
    EXPECT_EQ(fighter->transform().position(), Vec3(-3, 0, 0));
    EXPECT_EQ(world.sceneName(), "arena");

    Log::SetCapture(true);
    EXPECT_FALSE(world.LoadScene("broken"));
    std::string log = Log::TakeCaptured();
    Log::SetCapture(false);
    EXPECT_NE(log.find("scenes/broken.json: objects.0.components.0: unknown component type 'NoSuchThing'"), std::string::npos) << log;
    EXPECT_EQ(world.Find("Fighter One"), fighter);  // a failed load changes nothing
}

TEST_F(SceneTest, AsyncSceneLoadCompletesOnALaterFrame) {
    bool done = false;
    world.LoadSceneAsync("arena", [&](bool ok) { done = ok; });
    EXPECT_EQ(world.Find("Arena"), nullptr);
    world.Frame(0.016f);
    EXPECT_TRUE(done);
    EXPECT_NE(world.Find("Arena"), nullptr);
}

TEST_F(SceneTest, BindingsCallMethodsByNameOnTheirTarget) {
    Json j = ParseJson(R"({"method": "Recorder.Hit", "target": "Bones/Head", "arg": 3})", "binding.json");
    MethodBinding binding;
    ReadContext ctx("binding.json");
    binding.Read(j, ctx);
    auto tmpl = Assets::Load<Template>("templates/fighter.json");
    Object* f = world.Instantiate(*tmpl);
    // The target path is looked up from f, and the argument 3 then lands on the head's Recorder,
    // not on f's own.
    binding.target.Resolve(*f, false);
    binding.Invoke(f);
    EXPECT_EQ(f->FindChild("Bones/Head")->GetComponent<Recorder>()->hits, 3);
    EXPECT_TRUE(f->SendMessage("Hit", BindingArg{1}));
    // The count is 1 because SendMessage reached the object's own Recorder; the binding's 3 went
    // to the head.
    EXPECT_EQ(f->GetComponent<Recorder>()->hits, 1);

    MethodBinding unknown;
    EXPECT_THROW(unknown.Read(ParseJson(R"({"method": "Explode"})", "b.json"), ctx), ContentError);
}
