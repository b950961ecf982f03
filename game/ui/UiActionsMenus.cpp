// The screen transitions of the menus, the level select, the customisation screen, the cover
// played around level builds, the share panel and the tutorial, and the dispatch of DoUiAction.
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/seams/ScreenPeers.h"
#include "game/seams/TutorialManager.h"
#include "game/ui/UiManager.h"

using A = UiManager::UiActions;

// Records the request before dispatch, so even an action that does nothing appears in
// requestedActions. The families are tried in order and share onFinish by reference: a family that
// returns false must not have moved from it, or the next one would get an empty callback. An
// action that no family claims is only logged; onFinish is not called and inTransition keeps its
// value.
void UiManager::DoUiAction(UiActions uiAction, Callback onFinish) {
    requestedActions.push_back(uiAction);
    if (DoMenuAction(uiAction, onFinish) || DoFightAction(uiAction, onFinish) || DoLevelEndAction(uiAction, onFinish))
        return;
    engine::LogInfo("UiManager", "screen action ", static_cast<int>(uiAction), " does nothing");
}

// Activates the screen first, so setup works on an active object and has filled it before the
// first frame of "In" plays. The setup runs inside this call, which is why callers may capture a
// plain this in it, while the completion goes through ClearGateThen and its handle.
void UiManager::ScreenIn(std::string_view screen, const std::function<void()>& setup, Callback onFinish) {
    SetChildActive(screen, true);
    // Several callers pass {} here, and calling an empty std::function would throw.
    if (setup) setup();
    inTransition = true;
    ProcessTweenGroup(screen, "In", ClearGateThen(std::move(onFinish)));
}

// Plays "Out" without a callback and lets a timer of the same length hide the screen, clear the
// gate and call onFinish, in that order. If the group is missing the length is 0, so the screen is
// still hidden and the gate still opens.
void UiManager::ScreenOut(std::string_view screen, Callback onFinish) {
    inTransition = true;
    ProcessTweenGroup(screen, "Out");
    // The name is copied into a std::string because the string_view may no longer be valid when
    // the timer fires. If the manager is gone by then, only onFinish runs.
    AfterGroupDuration(screen, "Out", [me = self(), s = std::string(screen), onFinish = std::move(onFinish)] {
        if (me) me->OnFinishTasks(s, false, false, onFinish);
        else if (onFinish) onFinish();
    });
}

// The page being left is hidden by the name that is active when the slide ends: the level
// select flips the active group in onFinish, after the hide.
void UiManager::GroupSlideOut(std::string_view panel, bool customization, const char* suffix, Callback onFinish) {
    inTransition = true;
    std::string active = customization ? ActiveCustomizationGroupName() : ActiveLevelGroupName();
    // With active level index 0 and suffix " Active Left" this gives "Level Group 1 Active Left",
    // looked up on the panel. The suffix must therefore start with a space.
    std::string group = active + suffix;
    ProcessTweenGroup(panel, group);
    AfterGroupDuration(panel, group, [me = self(), p = std::string(panel), customization, onFinish = std::move(onFinish)] {
        if (me) {
            std::string now = customization ? me->ActiveCustomizationGroupName() : me->ActiveLevelGroupName();
            me->OnFinishTasks(p + "/" + now, false, false, onFinish);
        } else if (onFinish) {
            onFinish();
        }
    });
}

// Shows the page that is not active and slides it in. With index 0 and " Not Active Left" it plays
// "Level Group 2 Not Active Left". It must run before the active index is flipped, or it would
// pick the page being left. It neither sets the gate nor reports its end.
void UiManager::GroupSlideIn(std::string_view panel, bool customization, const char* suffix) {
    std::string other = customization ? NotActiveCustomizationGroupName() : NotActiveLevelGroupName();
    SetChildActive(std::string(panel) + "/" + other, true);
    ProcessTweenGroup(panel, other + suffix);
}

// Selects the tab, then centres the list and plays the card's "Unlock" at the same time. The false
// passed to ProcessTweenGroups leaves the gate to the last call here, which follows the card's own
// group and not the longer of the two rows.
void UiManager::ModeUnlock(Callback onFinish) {
    inTransition = true;
    std::string type = ScreenPeers::ModeTypeToUnlockName();
    std::string mode = ScreenPeers::ModeToUnlockName();
    MainMenuTabPressed(type == "Comp" ? 1 : 0);
    std::string card = "Main Menu/Modes/Scroll Rect/Content/" + type + "/Mode/" + mode;
    // The third column hides the "Locked" child once "Unlock" has run its length; the centring row
    // has nothing to hide.
    ProcessTweenGroups({{"Main Menu/Modes/Scroll Rect/Content", "Center Mode", ""}, {card, "Unlock", card + "/Mode/Locked"}},
                       false);
    if (engine::Object* unlocked = Child(card + "/Mode/Unlocked"))
        if (auto* group = unlocked->GetComponent<engine::CanvasGroup>()) {
            // The card accepts input from here on, before its animation ends, but handlers that
            // test InputOpen still refuse until the gate clears.
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    AfterGroupDuration(card, "Unlock", ClearGateThen(std::move(onFinish)));
}

// Returns true once an action is claimed, whatever happens to its callback. The cases that pass {}
// to ClearGateThen, the two alert cases, the "Not Active" slides, TutorialIn and CustomizationIn
// do not call onFinish, so a caller must not chain work on them. The default leaves onFinish
// untouched for the next family.
bool UiManager::DoMenuAction(UiActions a, Callback& onFinish) {
    switch (a) {
    case A::GameStartScreenTransition: ScreenOut("Pre Game Load", std::move(onFinish)); return true;
    case A::TitleScreenIn: ScreenIn("Main Menu", [this] { SetupMainMenu(); }, std::move(onFinish)); return true;
    case A::MainMenuOut: ScreenOut("Main Menu", std::move(onFinish)); return true;
    case A::SettingsIn: ScreenIn("Settings", {}, std::move(onFinish)); return true;
    case A::SettingsOut: ScreenOut("Settings", std::move(onFinish)); return true;
    case A::CustomizeControls1pIn: ScreenIn("Customize Controls 1P", {}, std::move(onFinish)); return true;
    case A::CustomizeControls1pOut: ScreenOut("Customize Controls 1P", std::move(onFinish)); return true;
    case A::CustomizeControls2pIn: ScreenIn("Customize Controls 2P", {}, std::move(onFinish)); return true;
    case A::CustomizeControls2pOut: ScreenOut("Customize Controls 2P", std::move(onFinish)); return true;
    case A::ShareButtonOut:
        inTransition = true;
        ProcessTweenGroup("Win Menu/Gif", "Share Button Out", ClearGateThen({}));
        return true;
    case A::ShareOptionsIn:
        SetChildActive("Win Menu/Gif/Share Options", true);
        inTransition = true;
        ProcessTweenGroup("Win Menu/Gif", "Share Options In", ClearGateThen({}));
        return true;
    case A::HowToPlayIn:
        SetChildActive("How To Play", true);
        inTransition = true;
        // Gets an empty callback so that onFinish runs once, from the end of the "How To Play"
        // group below.
        GameplayUiIn({});
        ProcessTweenGroup("How To Play", "In", ClearGateThen(std::move(onFinish)));
        return true;
    case A::HowToPlayOut: ScreenOut("How To Play", std::move(onFinish)); return true;
    case A::TransitionIn: ScreenIn("Transition", {}, std::move(onFinish)); return true;
    case A::TransitionOut: ScreenOut("Transition", std::move(onFinish)); return true;
    case A::LevelsIn: ScreenIn("Levels", [this] { SetupLevels(true, 0); }, std::move(onFinish)); return true;
    case A::LevelsOut: ScreenOut("Levels", std::move(onFinish)); return true;
    case A::ActiveLevelGroupLeft: GroupSlideOut("Levels/Arena Panel", false, " Active Left", std::move(onFinish)); return true;
    case A::ActiveLevelGroupRight: GroupSlideOut("Levels/Arena Panel", false, " Active Right", std::move(onFinish)); return true;
    case A::NotActiveLevelGroupLeft: GroupSlideIn("Levels/Arena Panel", false, " Not Active Left"); return true;
    case A::NotActiveLevelGroupRight: GroupSlideIn("Levels/Arena Panel", false, " Not Active Right"); return true;
    case A::TutorialIn:
        inTransition = true;
        SetChildActive("Tutorial", true);
        SetupTutorial();
        // The tutorial starts only when the slide has ended, and the manager is looked up at that
        // moment, so a missing one is skipped. This callback does not touch inTransition.
        ProcessTweenGroup("Tutorial", "In", [] {
            if (TutorialManager* tutorial = TutorialManager::i.Get()) tutorial->StartTutorial();
        });
        return true;
    case A::VSSettingsIn: ScreenIn("VSSettings", [this] { SetupVSSettings(); }, std::move(onFinish)); return true;
    case A::VSSettingsOut: ScreenOut("VSSettings", std::move(onFinish)); return true;
    case A::CustomizationIn:
        SetChildActive("Customization", true);
        inTransition = true;
        ScreenPeers::SetSelectedToEquipped();
        SetupCustomization(true, 0);
        ProcessTweenGroup("Customization", "In", ClearGateThen({}));
        return true;
    case A::ActiveCustomizationGroupLeft:
        GroupSlideOut("Customization/Arena Panel", true, " Active Left", std::move(onFinish));
        return true;
    case A::ActiveCustomizationGroupRight:
        GroupSlideOut("Customization/Arena Panel", true, " Active Right", std::move(onFinish));
        return true;
    case A::NotActiveCustomizationGroupLeft: GroupSlideIn("Customization/Arena Panel", true, " Not Active Left"); return true;
    case A::NotActiveCustomizationGroupRight: GroupSlideIn("Customization/Arena Panel", true, " Not Active Right"); return true;
    case A::ShowAlert:
        inTransition = true;
        SetChildActive("Level End/Alert", true);
        ProcessTweenGroup("Level End", "Alert In", ClearGateThen({}));
        return true;
    case A::HideAlert:
        inTransition = true;
        // The group sits on "Level End" but only its "Alert" child is hidden, and not before the
        // animation ends. The two false values are the child's active state and the gate.
        ProcessTweenGroup("Level End", "Alert Out", [me = self()] {
            if (me) me->OnFinishTasks("Level End/Alert", false, false);
        });
        return true;
    case A::ModeUnlock: ModeUnlock(std::move(onFinish)); return true;
    default: return false;
    }
}
