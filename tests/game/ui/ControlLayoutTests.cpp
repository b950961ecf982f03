/*
 * Drives the control layout screens through the menus and checks that a button's place and size
 * agree between the preview, the settings in memory, the saved store and the button used in a
 * fight. A test starts on the title screen, opens a layout screen, taps a preview to select it and
 * then moves the sliders, which act on the selected button. Slider changes reach memory at once
 * but the store only when the screen is left, so the two are read through separate helpers.
 * Restart begins another run on the same save file and replaces the fixture's ui pointer, so
 * pointers into the earlier run must not be kept across it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/ControlCustomizer.h"
#include "game/ui/CustomizableButton.h"
#include "game/ui/CustomizableButtonInGame.h"
#include "tests/game/ui/MenuRun.h"

namespace {
constexpr const char* k2p = "Customize Controls 2P";

class ControlLayout : public MenuRun {
protected:
    /// Title screen -> Settings -> the layout screen, settled.
    void Open(const std::string& screen) {
        // The path starts at the title screen, so a caller that has been elsewhere has to return
        // there first.
        Tap("Main Menu/Left Buttons/Settings");
        ASSERT_TRUE(run.RunUntil(States::Settings));
        SettleScreens();
        Tap(screen == k2p ? "Settings/Panel/Controls 2P Button" : "Settings/Panel/Controls 1P Button");
        // A failed ASSERT in a helper returns from the helper alone. The calling test carries on,
        // so later failures in a test may be consequences of this one.
        ASSERT_TRUE(SettleOn(screen));
        ASSERT_FALSE(Shown("Settings"));
    }
    void Back(const std::string& screen) {
        Tap(screen + "/Panel/Back Button");
        ASSERT_TRUE(SettleOn("Settings"));
        ASSERT_FALSE(Shown(screen));
    }
    /// Frames until `screen` shows and no transition runs (the way out plays before the way in).
    bool SettleOn(const std::string& screen) {
        // The limit of 600 frames turns a screen that never appears into a failed assertion
        // instead of an endless loop. The check comes before the step, so an already settled
        // screen costs no frame.
        for (int f = 0; f < 600; ++f) {
            if (Shown(screen) && !ui->inTransition) return true;
            run.Frames(1);
        }
        return false;
    }
    // Looks on the two-player screen whatever screen is open, so the slider tests have to open
    // that one.
    engine::Slider& SliderOf(const std::string& row) {
        return *At(std::string(k2p) + "/Panel/" + row + "/Slider")->GetComponent<engine::Slider>();
    }
    engine::RectTransform& Rect(const std::string& path) { return *At(path)->GetComponent<engine::RectTransform>(); }
    // The fallback is NaN because it equals nothing: an equality check on a key that was never
    // saved fails instead of matching some default by chance. An inequality check passes in that
    // case.
    float Saved(const std::string& key) { return run.store().LoadFloat(key, std::nanf("")); }
    // Returns a reference, so tests also use it to plant values as if they had been loaded.
    float& InMemory(const std::string& key) { return run.game().floatSettings[key]; }
    /// The scaled rect of `path` lies inside the rect of `area` (1 canvas unit of slack).
    void ExpectInside(const std::string& path, const std::string& area) {
        engine::Vec3 button[4], bounds[4];
        // Corners 0 and 2 are compared as the lowest and highest points, which describes the whole
        // rect as long as it is not rotated.
        Rect(path).GetWorldCorners(button);
        Rect(area).GetWorldCorners(bounds);
        // Converts one canvas unit to world units, plus one percent for rounding. An area 1000
        // units wide that spans 500 in the world gives a slack of 0.505.
        float slack = 1.01f * (bounds[2].x - bounds[0].x) / Rect(area).rectSize().x;
        EXPECT_GE(button[0].x, bounds[0].x - slack) << path;
        EXPECT_GE(button[0].y, bounds[0].y - slack) << path;
        EXPECT_LE(button[2].x, bounds[2].x + slack) << path;
        EXPECT_LE(button[2].y, bounds[2].y + slack) << path;
    }
    /// A new run on the same save file, back on the title screen.
    void Restart() {
        run.Start("boot");
        // The new run has a new world, so the UI system that handles the taps has to be added
        // again.
        run.world->AddSystem<engine::UiSystem>(*run.world);
        ASSERT_TRUE(run.RunUntil(States::TitleScreen));
        // The earlier manager belonged to the previous run, and the inherited helpers would go on
        // using it through this pointer.
        ui = UiManager::i.Get();
        SettleScreens();
    }
};

TEST_F(ControlLayout, BothLayoutScreensLeadBackToTheSettings) {
    // Each round ends back on the title screen, because Open starts from there.
    for (const std::string screen : {"Customize Controls 1P", k2p}) {
        Open(screen);
        Back(screen);
        Tap("Settings/Panel/Back Button");
        ASSERT_TRUE(run.RunUntil(States::TitleScreen));
        SettleScreens();
    }
}

// A button pushed against the far edge and then enlarged is pulled back inside, whichever edge
// its x is measured from.
TEST_F(ControlLayout, EnlargingAButtonAtTheEdgeKeepsItOnScreen) {
    struct Case {
        const char* preview;
        const char* key;
        // The two cases push towards opposite sides: 1 for a button of player 1, and 0 for a
        // button of player 2, whose x is measured from the right.
        float x;  // slider value: the far edge from the side x is measured
    } cases[] = {{"1 Offense Button", "Offense2pPlayer1_x", 1}, {"2 Defense Button", "Defense2pPlayer2_x", 0}};
    Open(k2p);
    auto* customizer = At(k2p)->GetComponent<ControlCustomizer>();
    for (const Case& c : cases) {
        std::string preview = std::string(k2p) + "/" + c.preview;
        Tap(preview);
        // Confirms the selection first. Otherwise the sliders would move another button and the
        // checks below would fail for a misleading reason.
        ASSERT_EQ(customizer->selectedButton.Get(), At(preview)->GetComponent<CustomizableButton>()) << c.preview;
        // The position is set before the size. The smaller button fits at the edge, and enlarging
        // it there would push it over, so it is the size change that has to pull it back.
        SliderOf("Left Right").SetValue(c.x);
        SliderOf("Size").SetValue(1);
        EXPECT_FLOAT_EQ(Rect(preview).transform().localScale().x, customizer->maxSize) << c.preview;
        // The correction moves the button and not the slider: the handle stays at its end, 1 or 0,
        // although x has changed for the larger size.
        EXPECT_FLOAT_EQ(SliderOf("Left Right").value, c.x) << c.preview;
        ExpectInside(preview, k2p);
        // The in-game button follows, and the store holds what it shows.
        std::string linked = std::string("Two Player Controls/") + c.preview;
        EXPECT_EQ(Rect(linked).anchoredPosition, Rect(preview).anchoredPosition) << c.preview;
        EXPECT_FLOAT_EQ(InMemory(c.key), Rect(preview).anchoredPosition.x) << c.preview;
    }
}

TEST_F(ControlLayout, AButtonMeasuredFromTheRightSavesANegativeXThatComesBackAfterARestart) {
    const std::string preview = std::string(k2p) + "/2 Offense Button";
    Open(k2p);
    Tap(preview);
    SliderOf("Left Right").SetValue(0.25f);
    // Taken from memory while the screen is still open, this is the reference for the store, the
    // restart and the preview below.
    float x = InMemory("Offense2pPlayer2_x");
    EXPECT_LT(x, 0);
    EXPECT_NE(Saved("Offense2pPlayer2_x"), x) << "nothing is saved before the screen is left";
    Back(k2p);
    EXPECT_FLOAT_EQ(Saved("Offense2pPlayer2_x"), x);

    Restart();
    EXPECT_FLOAT_EQ(InMemory("Offense2pPlayer2_x"), x);
    Open(k2p);
    EXPECT_FLOAT_EQ(Rect(preview).anchoredPosition.x, x);
    Tap(preview);
    // The slider position is not what was saved. It is worked back from x and the range the button
    // can move in, so the round trip to 0.25 is compared with a tolerance.
    EXPECT_NEAR(SliderOf("Left Right").value, 0.25f, 1e-4f);
}

TEST_F(ControlLayout, UseDefaultsTakesTheOnePlayerDefaultOfItsKind) {
    struct Case {
        const char* button;
        const char* stem;
        // A pointer to member lets the table name which default applies. Both rows point to
        // one-player defaults, even the row for a two-player button, which is the rule under test.
        ButtonSettings DefaultSettings::*defaults;
    } cases[] = {{"One Player Controls Tutorial/Defense Button", "Defense1p", &DefaultSettings::Button1pDefense},
                 {"Two Player Controls/2 Offense Button", "Offense2pPlayer2", &DefaultSettings::Button1pOffense}};
    const DefaultSettings& d = *run.game().defaultSettings.Get();
    for (const Case& c : cases) {
        std::string stem = c.stem;
        // Plants a layout away from the default, with x off by 100, so that the first SetupButton
        // and the one after the flag is set give different results.
        InMemory(stem + "_size") = 1.2f;
        InMemory(stem + "_x") = (d.*c.defaults).x + 100;
        auto* inGame = At(c.button)->GetComponent<CustomizableButtonInGame>();
        inGame->SetupButton();
        EXPECT_FLOAT_EQ(Rect(c.button).transform().localScale().x, 1.2f) << c.button << ": saved layout";
        // Setting the flag moves nothing by itself. The next SetupButton call reads it and then
        // ignores the saved values still in memory.
        inGame->useDefaults = true;
        inGame->SetupButton();
        EXPECT_FLOAT_EQ(Rect(c.button).transform().localScale().x, (d.*c.defaults).scale) << c.button;
        EXPECT_EQ(Rect(c.button).anchoredPosition, engine::Vec2((d.*c.defaults).x, (d.*c.defaults).y)) << c.button;
    }
}

// As a new player would: move a button on the two-player screen, leave, play; then reset.
TEST_F(ControlLayout, AMovedButtonIsWhereItWasPutInTheNextFightAndResetRestoresTheDefaults) {
    const std::string preview = std::string(k2p) + "/1 Offense Button";
    // Remembered so that the test can show the slider really changed the saved value. Without
    // that, the comparison in the fight could pass on an unmoved button.
    float before = Saved("Offense2pPlayer1_x");
    Open(k2p);
    Tap(preview);
    SliderOf("Left Right").SetValue(0.6f);
    Back(k2p);
    float moved = Saved("Offense2pPlayer1_x");
    EXPECT_NE(moved, before);

    Tap("Settings/Panel/Back Button");
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    SettleScreens();
    // A versus fight, built as the versus set-up's play button builds it.
    GameManager& game = run.game();
    game.currentGameMode = GameManager::GameMode::TwoPlayer;
    game.newFight = true;
    game.vSSettings["opponent"]["human"] = true;  // two players on one screen
    game.BuildingVSLevel({"Main Menu"}, false, GameManager::FSMTransitionTo::RoundSetup);
    ASSERT_TRUE(run.RunUntil(States::Round, 1200));
    SettleScreens();
    ASSERT_TRUE(Shown("Two Player Controls/1 Offense Button"));
    EXPECT_FLOAT_EQ(Rect("Two Player Controls/1 Offense Button").anchoredPosition.x, moved);

    // Reset: the twelve two-player keys and the previews back to the defaults, saved on leaving.
    Restart();
    // After the restart the moved position comes from the save file, so the reset is tested
    // against a loaded layout and not against one just edited.
    Open(k2p);
    Tap(std::string(k2p) + "/Panel/Reset Button");
    const DefaultSettings& d = *run.game().defaultSettings.Get();
    EXPECT_FLOAT_EQ(InMemory("Offense2pPlayer1_x"), d.Button2pOffensePlayer1.x);
    EXPECT_FLOAT_EQ(Rect(preview).anchoredPosition.x, d.Button2pOffensePlayer1.x);
    EXPECT_FLOAT_EQ(Saved("Offense2pPlayer1_x"), moved) << "saved only on leaving";
    Back(k2p);
    EXPECT_FLOAT_EQ(Saved("Offense2pPlayer1_x"), d.Button2pOffensePlayer1.x);
}

// Saved values are outside input: whatever the file says, the button is shown whole and sized.
TEST_F(ControlLayout, ACorruptSavedLayoutStillShowsTheWholeButton) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        // The rows cover a zero size, values far beyond the screen in both directions, NaN and a
        // negative size. NaN needs its own row because comparisons with it are false, so a plain
        // clamp can let it through.
        float size, x, y;
    } cases[] = {{0, 99999, -500}, {50, -1e6f, 1e6f}, {nan, nan, nan}, {-3, 0, 0}};
    const std::string button = "Two Player Controls/1 Defense Button";
    // The parent has to be active, or switching the button on below would not make it active in
    // the scene.
    ui->SetChildActive("Two Player Controls", true);
    for (const Case& c : cases) {
        InMemory("Defense2pPlayer1_size") = c.size;
        InMemory("Defense2pPlayer1_x") = c.x;
        InMemory("Defense2pPlayer1_y") = c.y;
        // Switching the button off and on makes it apply the planted values. SetupButton is not
        // called here, so the layout has to be taken up on activation.
        At(button)->SetActive(false);
        At(button)->SetActive(true);
        float scale = Rect(button).transform().localScale().x;
        // This also catches a NaN scale, since NaN is not greater than or equal to anything.
        EXPECT_GE(scale, CustomizableButton::kMinButtonSize) << c.size;
        EXPECT_LE(scale, CustomizableButton::kMaxButtonSize) << c.size;
        ExpectInside(button, "Two Player Controls");
    }
}
}  // namespace
