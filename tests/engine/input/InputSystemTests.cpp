/*
 * Feeds an InputSystem with hand-built SDL events and with its own scripted calls, runs world
 * frames, and checks the keys, pointers, text and application state it reports. Both kinds of
 * input wait until the next frame, which applies them in the order they came in. A test therefore
 * queues input first, then runs a frame, then reads the results. Presses, releases, pointer events
 * and typed text belong to the frame that produced them, while held keys and pointers that are
 * down carry over to later frames.
 */
#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"

using namespace engine;
using PKind = PointerInput::Kind;

namespace {

constexpr float kFrame = 1.f / 60.f;

/// Records the focus and pause broadcasts it receives.
struct AppStateListener : Component {
    // Kept in order of arrival over the whole test, so a repeated or misplaced broadcast shows up
    // when the list is compared.
    std::vector<std::string> heard;
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// SDL puts the id of the mouse in `which`. Passing SDL_TOUCH_MOUSEID marks the event as one SDL
// made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the pixel positions of
// mouse events. A touch id of SDL_MOUSE_TOUCHID marks a finger that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window events share one SDL type, and what happened is in the inner event field.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    // Finger fractions are scaled by this size, so (0.5, 0.5) becomes (500, 250). The unequal
    // sides would reveal swapped axes.
    void SetUp() override { input.SetScreenSize({1000, 500}); }
    // Returns a copy, so one frame's events can still be examined after later frames have run.
    std::vector<PointerInput> FrameEvents() {
        world.Frame(kFrame);
        return input.pointerEvents();
    }

    World world;
    // Must be declared after world, since members are initialised in order of declaration and this
    // initialiser uses world.
    InputSystem& input = world.AddSystem<InputSystem>(world);
};

void ExpectEvent(const PointerInput& e, PKind kind, int id, Vec2 position) {
    EXPECT_EQ(e.kind, kind);
    EXPECT_EQ(e.pointerId, id);
    EXPECT_EQ(e.position, position);
}

}  // namespace

TEST_F(InputTest, KeysByNameGoDownStayHeldAndComeUp) {
    // One key arrives through SDL and the other through the scripted call, and both must behave
    // alike. The checks below also vary the letter case of the names, which must not matter.
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    input.Press("a");
    EXPECT_FALSE(input.IsKeyHeld("a"));  // nothing changes before the Input phase
    world.Frame(kFrame);
    EXPECT_TRUE(input.WasKeyPressed("left shift"));
    EXPECT_TRUE(input.IsKeyHeld("Left Shift"));
    EXPECT_TRUE(input.WasKeyPressed("A"));

    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LSHIFT, true));  // auto-repeat
    world.Frame(kFrame);
    EXPECT_FALSE(input.WasKeyPressed("left shift"));
    EXPECT_TRUE(input.IsKeyHeld("left shift"));

    input.HandleSdlEvent(Key(SDL_KEYUP, SDLK_LSHIFT));
    world.Frame(kFrame);
    EXPECT_TRUE(input.WasKeyReleased("left shift"));
    EXPECT_FALSE(input.IsKeyHeld("left shift"));
    EXPECT_TRUE(input.IsKeyHeld("a"));
    // A release is reported for a single frame, so this further frame has to clear it.
    world.Frame(kFrame);
    EXPECT_FALSE(input.WasKeyReleased("left shift"));
}

// Both edges fall in the same frame, so the press and the release must each be reported although
// the key ends up not held.
TEST_F(InputTest, ATapBetweenFramesIsNeverLost) {
    input.Press("space");
    input.Release("space");
    world.Frame(kFrame);
    EXPECT_TRUE(input.WasKeyPressed("space"));
    EXPECT_TRUE(input.WasKeyReleased("space"));
    EXPECT_FALSE(input.IsKeyHeld("space"));
}

TEST_F(InputTest, UnknownKeyNamesAreRefusedAndLoggedOnce) {
    Log::SetCapture(true);
    // Throws away what was captured so far, so that the text taken below comes from this test's
    // calls alone.
    Log::TakeCaptured();
    EXPECT_FALSE(input.Press("lefshift"));
    EXPECT_FALSE(input.IsKeyHeld("nokey"));
    EXPECT_FALSE(input.IsKeyHeld("nokey"));
    std::string log = Log::TakeCaptured();
    Log::SetCapture(false);
    EXPECT_NE(log.find("unknown key name 'lefshift'"), std::string::npos);
    // Equal first and last positions mean that the name occurs at most once. They are also equal
    // when it is absent, as both searches then return npos, so the next check is needed too.
    EXPECT_EQ(log.find("'nokey'"), log.rfind("'nokey'"));
    EXPECT_NE(log.find("'nokey'"), std::string::npos);
}

TEST_F(InputTest, MouseIsPointerMinusOneAndMovesOnlyWhileDown) {
    input.HandleSdlEvent(MouseMotion(10, 20));
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    // A second button while the left one is down must not add another Down, which is why only two
    // events are expected. The motion sent before the press gives none either.
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT));
    input.HandleSdlEvent(MouseMotion(35, 45));
    auto events = FrameEvents();
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[0], PKind::Down, InputSystem::kMousePointer, {30, 40});
    ExpectEvent(events[1], PKind::Move, InputSystem::kMousePointer, {35, 45});
    ASSERT_TRUE(input.FindPointer(InputSystem::kMousePointer));
    EXPECT_EQ(input.FindPointer(InputSystem::kMousePointer)->pressPosition, Vec2(30, 40));

    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 50, 60));
    input.HandleSdlEvent(MouseMotion(70, 80));
    events = FrameEvents();
    ASSERT_EQ(events.size(), 1u);
    ExpectEvent(events[0], PKind::Up, InputSystem::kMousePointer, {50, 60});
    // The mouse position follows motion even with no button down, although that motion produced no
    // pointer event.
    EXPECT_EQ(input.mousePosition(), Vec2(70, 80));
    EXPECT_TRUE(input.pointers().empty());
    EXPECT_TRUE(FrameEvents().empty());
}

// Finger 901 takes id 0 and 902 takes id 1. When 901 lifts, id 0 is free, so 903 gets it in the
// same frame. Positions are scaled to 1000 by 500, so 902 moves from (100, 100) to (200, 100).
TEST_F(InputTest, TouchesTakeTheLowestFreeIdInWindowPixels) {
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 902, 0.1f, 0.2f));
    input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 902, 0.2f, 0.2f));
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 901, 0.5f, 0.6f));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 903, 0.9f, 0.9f));
    auto events = FrameEvents();
    ASSERT_EQ(events.size(), 5u);
    ExpectEvent(events[0], PKind::Down, 0, {500, 250});
    ExpectEvent(events[1], PKind::Down, 1, {100, 100});
    ExpectEvent(events[2], PKind::Move, 1, {200, 100});
    ExpectEvent(events[3], PKind::Up, 0, {500, 300});
    ExpectEvent(events[4], PKind::Down, 0, {900, 450});  // finger 901's id is free again
    ASSERT_EQ(input.pointers().size(), 2u);
    // The pointers are listed in the order they went down, not by id: 902 with id 1 has been down
    // longer than 903 with id 0.
    EXPECT_EQ(input.pointers()[0].id, 1);
    EXPECT_EQ(input.pointers()[1].id, 0);
}

TEST_F(InputTest, EventsSdlMakesUpFromTheOtherDeviceAreDropped) {
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 6, 0.5f, 0.5f));  // never went down
    EXPECT_TRUE(FrameEvents().empty());
    EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputTest, ScriptedPointersAndListenersSeeTheSameEvents) {
    std::vector<PointerInput> heard;
    // The listener holds a reference to the local heard, so it must not be called once this test
    // body has ended.
    int id = input.AddPointerListener([&](const PointerInput& e) { heard.push_back(e); });
    input.PointerDown(3, {5, 6});
    input.PointerDown(3, {7, 8});  // already down: ignored
    input.PointerUp(3, {9, 9});
    input.PointerUp(4, {9, 9});  // never down: ignored
    auto events = FrameEvents();
    ASSERT_EQ(events.size(), 2u);
    ASSERT_EQ(heard.size(), 2u);
    ExpectEvent(heard[0], PKind::Down, 3, {5, 6});
    ExpectEvent(heard[1], PKind::Up, 3, {9, 9});

    input.RemovePointerListener(id);
    input.PointerDown(0, {1, 1});
    world.Frame(kFrame);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(InputTest, LosingFocusReleasesEverythingThenTellsComponents) {
    auto* listener = world.CreateObject("app")->AddComponent<AppStateListener>();
    input.Press("w");
    input.PointerDown(0, {1, 2});
    // This frame makes the key held and the pointer down, so that losing focus has something to
    // release.
    world.Frame(kFrame);

    input.HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // no change: dropped
    auto events = FrameEvents();
    EXPECT_FALSE(input.isFocused());
    EXPECT_TRUE(input.WasKeyReleased("w"));
    EXPECT_FALSE(input.IsKeyHeld("w"));
    ASSERT_EQ(events.size(), 1u);
    // A pointer lost with the focus ends with Cancel instead of Up, at its last known position.
    ExpectEvent(events[0], PKind::Cancel, 0, {1, 2});
    EXPECT_TRUE(input.pointers().empty());

    input.HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // These three events share one frame, and each must give its own broadcast in order. Restoring
    // the window is what ends the pause here.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.HandleSdlEvent(background);
    input.HandleSdlEvent(Window(SDL_WINDOWEVENT_RESTORED));
    world.Frame(kFrame);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
    EXPECT_FALSE(input.isPaused());
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "hé");
    input.HandleSdlEvent(text);
    // Scripted text joins the SDL text of the same frame, in the order the two were queued.
    input.Type("!");
    world.Frame(kFrame);
    EXPECT_EQ(input.typedText(), "hé!");
    world.Frame(kFrame);
    EXPECT_EQ(input.typedText(), "");
}
