// Pointer events: multi-touch, release elsewhere, clicks, canvas groups, drags and controls.
#include "UiFixture.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;

namespace {

// Records every pointer event its object receives, as "Object:event".
struct Probe : Component,
               PointerDownHandler,
               PointerUpHandler,
               PointerClickHandler,
               PointerEnterHandler,
               PointerExitHandler {
    // One list shared by all probes, so the order of events across objects is recorded too. It
    // outlives a test, which is why SetUp clears it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Gives entries like Left:down0; the pointer id at the end tells the fingers apart.
    void Note(const char* what, const PointerEvent& e) {
        Log().push_back(object().name + ":" + what + std::to_string(e.pointerId));
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
};

// A second handler on the same object: every handler component gets the event.
struct Counter : Component, PointerClickHandler {
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    void Add(int n) { clicks += n; }
    // Makes Add reachable by name, which is how the button's onClick binding in the JSON finds it.
    static void Methods(MethodList<Counter>& m) { m("Add", &Counter::Add); }
};

// Two targets side by side: Left with a probe and a counter, Right with a probe and an icon child
// that draws but handles nothing, so a press on the icon has to travel up to its parent.
class EventTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Types are registered before the canvas is built, because its JSON creates Probe and
        // Counter by name.
        TypeRegistry::Register<Probe>("Probe");
        TypeRegistry::Register<Counter>("Counter");
        Probe::Log().clear();
        root = BuildCanvas(R"([
          {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0], "sizeDelta": [300, 300]},
              {"type": "Image"}, {"type": "Probe"}, {"type": "Counter"}]},
          {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [400, 0], "sizeDelta": [300, 300]},
              {"type": "Image"}, {"type": "Probe"}],
           "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}])");
        Frame();
    }
    // Empties the log as it reads it, so each check sees just the events since the previous one.
    std::vector<std::string> Take() {
        auto out = Probe::Log();
        Probe::Log().clear();
        return out;
    }
    using Events = std::vector<std::string>;
    Object* root = nullptr;
};

TEST_F(EventTest, TwoFingersOnTwoButtonsReleaseSeparately) {
    ui->PointerDown(0, Screen({-400, 0}));
    ui->PointerDown(1, Screen({400, 10}));  // on the icon: handled by its parent
    Frame();
    EXPECT_EQ(Take(), (Events{"Left:enter0", "Left:down0", "Right:enter1", "Right:down1"}));
    // Lifting finger 1 must not disturb the press that finger 0 still holds. A lifted finger no
    // longer hovers over anything, so its exit follows the click.
    ui->PointerUp(1, Screen({400, 10}));
    Frame();
    EXPECT_EQ(Take(), (Events{"Right:up1", "Right:click1", "Right:exit1"}));
    ui->PointerUp(0, Screen({-400, 0}));
    Frame();
    EXPECT_EQ(Take(), (Events{"Left:up0", "Left:click0", "Left:exit0"}));
    EXPECT_EQ(root->FindChild("Left")->GetComponent<Counter>()->clicks, 1);
}

TEST_F(EventTest, UpAfterSlidingOffGoesToThePressedObjectWithoutAClick) {
    ui->PointerDown(3, Screen({-400, 0}));
    ui->PointerMove(3, Screen({0, 0}));      // off: exit while held
    ui->PointerMove(3, Screen({-350, 0}));   // back on: enter
    ui->PointerMove(3, Screen({400, 0}));    // over the other button
    // The release belongs to the object that took the press, so Left gets the up, and Right gets
    // no down, up or click although the finger ends on it. Moves made before a single frame are
    // all delivered, in order.
    ui->PointerUp(3, Screen({400, 0}));
    Frame();
    EXPECT_EQ(Take(), (Events{"Left:enter3", "Left:down3", "Left:exit3", "Left:enter3", "Left:exit3", "Right:enter3",
                              "Left:up3", "Right:exit3"}));
    EXPECT_EQ(root->FindChild("Left")->GetComponent<Counter>()->clicks, 0);
}

TEST_F(EventTest, MouseHoversWithoutPressing) {
    // Pointer -1 acts as the mouse: it enters and leaves without a press.
    ui->PointerMove(-1, Screen({-400, 0}));
    ui->PointerMove(-1, Screen({0, 0}));
    Frame();
    EXPECT_EQ(Take(), (Events{"Left:enter-1", "Left:exit-1"}));
    ui->PointerMove(5, Screen({-400, 0}));  // a finger not touching: nothing
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventTest, CanvasGroupThatLetsRaycastsThroughHidesItsTargets) {
    auto* group = root->FindChild("Right")->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // The group covers its whole subtree, so the icon inside Right is skipped as well, and at
    // once, with no frame in between.
    EXPECT_EQ(ui->Raycast(Screen({400, 0})), nullptr);
    Tap(0, {400, 0});
    EXPECT_TRUE(Take().empty());
    group->blocksRaycasts = true;
    EXPECT_EQ(ui->Raycast(Screen({400, 0}))->name, "Icon");
    // A raycast-blocking panel on top takes the press from what is below it.
    Object* cover = world.BuildFromJson(Json::parse(R"({"name": "Cover", "components": [{"type": "RectTransform",
        "sizeDelta": [1920, 1080]}, {"type": "Image", "color": [0, 0, 0, 0]}]})"), "cover.json", root);
    Frame();
    // The cover is fully transparent and has no handler, yet it takes the press: its image counts
    // as the hit, and Left below it gets nothing.
    Tap(0, {-400, 0});
    EXPECT_TRUE(Take().empty());
    cover->GetComponent<Image>()->raycastTarget = false;
    Tap(0, {-400, 0});
    // Enter, down, up, click and exit.
    EXPECT_EQ(Take().size(), 5u);
}

TEST_F(EventTest, ButtonClickRunsItsBindingsOnlyWhileInteractable) {
    Object* buttonObject = world.BuildFromJson(Json::parse(R"({"name": "Fight Button", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [200, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "", "method": "Add", "arg": 5}]}, {"type": "Counter"}]})"),
        "button.json", root);
    Frame();
    auto* counter = buttonObject->GetComponent<Counter>();
    Tap(0, {0, -400});
    EXPECT_EQ(counter->clicks, 6);  // 5 from the binding, 1 as a click handler itself
    buttonObject->GetComponent<Button>()->interactable = false;
    // The button no longer runs its binding, but the counter on the same object is a click handler
    // of its own and still adds 1.
    Tap(0, {0, -400});
    EXPECT_EQ(counter->clicks, 7);
    buttonObject->GetComponent<Button>()->interactable = true;
    buttonObject->AddComponent<CanvasGroup>()->interactable = false;
    Tap(0, {0, -400});
    EXPECT_EQ(counter->clicks, 8);
    std::string why;
    // Click decides now whether the object can be pressed, but the click arrives in the next
    // frame. By then the group is interactable again, so the binding runs too: 8 + 5 + 1 = 14.
    EXPECT_TRUE(ui->Click(*buttonObject, why)) << why;  // its counter takes any click
    buttonObject->GetComponent<CanvasGroup>()->interactable = true;
    Frame();
    EXPECT_EQ(counter->clicks, 14);

    // A scripted click says so when a finger would press nothing.
    Object* locked = world.BuildFromJson(Json::parse(R"({"name": "Locked", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [200, 100]}, {"type": "Image"},
        {"type": "Button", "interactable": false}]})"), "locked.json", root);
    Frame();
    // Here the button is the only handler, so with it disabled nothing is left to take the click.
    EXPECT_FALSE(ui->Click(*locked, why));
    EXPECT_EQ(why, "it is not interactable");
    // The centre of the canvas is empty: the objects built so far lie 400 units off it, one to
    // each side.
    EXPECT_FALSE(ui->Click(*root, why));  // the canvas itself
    EXPECT_EQ(why, "nothing at its centre takes a click");
    EXPECT_TRUE(ui->Click(*root->FindChild("Right/Icon"), why)) << why;  // a label presses its control
    buttonObject->SetActive(false);
    EXPECT_FALSE(ui->Click(*buttonObject, why));
    EXPECT_EQ(why, "it is hidden");
}

TEST_F(EventTest, TogglesAndSlidersFireOnlyOnChange) {
    Object* controls = world.BuildFromJson(Json::parse(R"({"name": "Controls", "children": [
      {"name": "Sound", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [100, 100]},
          {"type": "Image"}, {"type": "Toggle", "isOn": true, "graphic": "Sound/Check"}],
       "children": [{"name": "Check", "components": [{"type": "RectTransform"}]}]},
      {"name": "Music", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [1000, 60]},
          {"type": "Image"}, {"type": "Slider", "value": 0.5, "fillRect": "Music/Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
           "sizeDelta": [0, 0]}]}]}]})"), "controls.json", root);
    Frame();
    auto* toggle = controls->FindChild("Sound")->GetComponent<Toggle>();
    auto* slider = controls->FindChild("Music")->GetComponent<Slider>();
    std::vector<std::string> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "on" : "off"); });
    // Logged as whole percent, so 0.25 becomes 25.
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(std::to_string(static_cast<int>(v * 100))); });
    // Both controls already hold the values set first, so neither listener is called; of these
    // four calls only the clamped 7 changes anything.
    toggle->SetIsOn(true);
    slider->SetValue(0.5f);
    slider->SetValue(7);  // clamped to 1
    slider->SetValue(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"100"}));
    Tap(0, {0, 300});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(controls->FindChild("Sound/Check")->activeSelf());
    // A press alone sets the value, with no move or release. The slider spans -500 to 500, so -250
    // is a quarter, and the right anchor of the fill follows.
    ui->PointerDown(0, Screen({-250, -300}));  // a quarter along the slider
    Frame();
    EXPECT_NEAR(slider->value, 0.25f, 0.01f);
    EXPECT_NEAR(controls->FindChild("Music/Fill")->GetComponent<RectTransform>()->anchorMax.x, 0.25f, 0.01f);
    EXPECT_EQ(changes, (std::vector<std::string>{"100", "off", "25"}));
}

TEST_F(EventTest, DragScrollsContentAndTakesThePressFromAButton) {
    Object* scroll = world.BuildFromJson(Json::parse(R"({"name": "Scroll Rect", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -350], "sizeDelta": [600, 200]}, {"type": "Image"},
        {"type": "ScrollRect", "content": "Content", "vertical": false, "movementType": "Clamped", "inertia": false}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5],
            "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [1800, 200], "anchoredPosition": [0, 0]}],
          "children": [{"name": "Card", "components": [{"type": "RectTransform", "sizeDelta": [200, 200],
              "anchoredPosition": [-600, 0]},
              {"type": "Image"}, {"type": "Probe"}]}]}]})"), "scroll.json", root);
    Frame();
    auto* content = scroll->FindChild("Content")->GetComponent<RectTransform>();
    // The card's middle is 900 - 600 = 300 from the content's left edge, which is the middle of
    // the 600-wide view, so the press lands on the card.
    ui->PointerDown(0, Screen({0, -350}));
    for (int i = 1; i <= 10; ++i) ui->PointerMove(0, Screen({-30.f * i, -350}));
    ui->PointerUp(0, Screen({-300, -350}));
    Frame();
    // The content follows the finger from where the drag began (past the 10-pixel threshold).
    EXPECT_NEAR(content->anchoredPosition.x, -240, 1);
    EXPECT_EQ(Take(), (Events{"Card:enter0", "Card:down0", "Card:up0", "Card:exit0"}));  // no click after a drag
    // The card has moved left with the content, so this press lands on the scroll rect's own
    // image, and dragging works from there too.
    ui->PointerDown(0, Screen({0, -350}));
    for (int i = 1; i <= 10; ++i) ui->PointerMove(0, Screen({90.f * i, -350}));  // far past the left edge: clamped
    ui->PointerUp(0, Screen({900, -350}));
    Frame();
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1);
    EXPECT_NEAR(scroll->GetComponent<ScrollRect>()->normalizedPosition().x, 0, 1e-3);
    scroll->GetComponent<ScrollRect>()->SetNormalizedPosition({1, 0});
    // Normalized 1 is the far end: 1800 of content less 600 of view leaves 1200 to scroll, applied
    // at once without a frame.
    EXPECT_NEAR(content->anchoredPosition.x, -1200, 1);
}

}  // namespace
