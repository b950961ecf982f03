// The title screen: gold and badges, the campaign cards, the versus card, the tabs, the label
// telling the kind of the next level, and the buttons that leave the title screen.
#include <sstream>

#include "engine/base/Log.h"
#include "engine/locale/TextCase.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LoadedLevelManager.h"
#include "game/levels/CompManager.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/seams/InfoManager.h"
#include "game/seams/ScreenPeers.h"
#include "game/seams/TutorialManager.h"
#include "game/ui/AltTransform.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/Translate.h"
#include "game/ui/UiManager.h"

using engine::Object;
using GS = GameManager::GameStates;
using To = GameManager::FSMTransitionTo;

namespace {
// Every object is found by path from the screen root, so these strings must match the scene
// hierarchy exactly, and renaming an object there means changing its path here.
constexpr const char* kContent = "Main Menu/Modes/Scroll Rect/Content";
constexpr const char* kCards = "Main Menu/Modes/Scroll Rect/Content/Single/Mode";
constexpr const char* kClassicButton = "Main Menu/Modes/Scroll Rect/Content/Single/Mode/Classic/Mode/Unlocked/1P Button/Button";
constexpr const char* kVersusPlay = "Main Menu/Modes/Scroll Rect/Content/Versus/Mode/Single/Mode/Unlocked/Play/Button";
constexpr const char* kVersusAlert = "Main Menu/Modes/Scroll Rect/Content/Versus/Mode/Single/Mode/Unlocked/Options/Alert";
constexpr const char* kLists[] = {"Single", "Comp", "Versus"};
constexpr int kLabelFreeMode = 3;  // the mirror mode never tells the kind of its next level

// Widths that go with one tab: contentWidth is applied to the scrolled content and fadeWidth to
// the overlay drawn with it.
struct TabLayout {
    const char* list;
    float contentWidth, fadeWidth;
};
// Indexed by the tab number, so the order must match the "Tab 0", "Tab 1" and "Tab 2" objects. Tab
// 1, for example, shows Comp with a content width of 340 and a fade of 680; in each row the fade
// is 340 wider than the content.
constexpr TabLayout kTabLayouts[] = {{"Single", 1360, 1700}, {"Comp", 340, 680}, {"Versus", 340, 680}};

// A null object, or one without a SkrimButton, is skipped silently, so callers can pass the result
// of a lookup straight in.
void SetInteractable(Object* o, bool on) {
    if (auto* button = o ? o->GetComponent<SkrimButton>() : nullptr) button->SetInteractable(on);
}

void SetShown(Object* o, bool on) {
    if (o) o->SetActive(on);
}

// Unlike the other helpers this one logs when its target is absent, and it quotes the text because
// there may be no object to name.
void WriteText(Object* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(text);
    else engine::LogError("UiManager", "a mode card misses a text for '", text, "'");
}

// One argument drives both input flags, so a transparent group can also stop catching the pointer.
// Alpha is separate: SetupCampaignModes uses alpha 0 both with and without input.
void SetGroup(Object* o, float alpha, bool interactive) {
    auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    group->alpha = alpha;
    group->interactable = interactive;
    group->blocksRaycasts = interactive;
}

/// Gold the way the title screen writes it: whole values without decimals, others as short as
/// they read exactly.
std::string GoldText(float gold) {
    // Default stream formatting drops trailing zeros, so 250.0f is written as 250 and 12.5f as
    // 12.5.
    std::ostringstream text;
    text << gold;
    return text.str();
}

/// The working level of `gameModeIndex`, or an empty (normal) level outside its catalogue.
LevelData WorkingLevel(const LevelsManager& levels, int gameModeIndex) {
    // Reads the arena and level indices held by the LevelsManager, so one of its SetNext... calls
    // for the same mode must have run first.
    const auto& arenas = levels.WorldData(gameModeIndex).arenas;
    int a = levels.workingArenaIndex, l = levels.workingLevelIndex;
    // The arena index is tested before arenas[a] is touched; reordering these conditions would
    // index out of range.
    if (a < 0 || a >= static_cast<int>(arenas.size()) || l < 0 || l >= static_cast<int>(arenas[a].levels.size())) return {};
    return arenas[a].levels[l];
}

// Both debug switches must be on to force a mode open. Otherwise the recorded unlock decides, not
// the star count, and a missing InfoManager or a mode without an entry counts as locked.
bool ModeUnlocked(const std::string& modeName, const GameManagerDebug* debug) {
    if (debug && debug->debugModes && debug->debugAllModesUnlocked) return true;
    const InfoManager* info = InfoManager::i.Get();
    if (!info) return false;
    auto done = info->modeUnlockDone.find(modeName);
    return done != info->modeUnlockDone.end() && done->second;
}
}  // namespace

// Gold, alerts and the level label are refreshed on each call, while the cards are rebuilt only
// when the star total differs from the one remembered from the previous call.
void UiManager::SetupMainMenu() {
    GameManager* game = GameManager::i.Get();
    LevelsManager* levels = LevelsManager::i.Get();
    if (!game || !levels) return;
    SetText("Main Menu/Gold Group/Grouper/Text", GoldText(Gold()));
    RefreshHorizontalSize("Main Menu/Gold Group/Grouper");
    SetInteractable(Child(kClassicButton), true);
    SetChildActive("Main Menu/Left Buttons/Customize/Alert", game->ShouldShowShopAlert());
    SetChildActive("Main Menu/Left Buttons/Dojo/Alert", game->ShouldShowDojoLevelsAlert());
    int stars = levels->GetNumberOfStarsAchievedAllModes();
    if (stars != previousStarsAchievedAllModes) {
        SetupCampaignModes(stars);
        SetupVersusModes();
    }
    // The first tab is picked only on the first run, so coming back to the title screen does not
    // undo the player's choice of tab.
    if (!mainMenuInitialized) {
        MainMenuTabPressed(0);
        mainMenuInitialized = true;
    }
    previousStarsAchievedAllModes = stars;
    // The classic card tells the kind of the level its button starts.
    SetupLevelModeLabel(0);
}

// The position of a card among its siblings is also its game mode index, so the cards in the scene
// must stand in the order of LevelsManager::gameModes.
void UiManager::SetupCampaignModes(int starsAchievedAllModes) {
    const LevelsManager* levels = LevelsManager::i.Get();
    Object* list = Child(kCards);
    if (!levels || !list) return;
    auto cards = list->children();
    int modes = static_cast<int>(levels->gameModes.size());
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        Object* card = cards[k];
        auto part = [card](const char* path) { return card->FindChild(path); };
        // The last card has no neighbour to be divided from. This comes before the check below so
        // that it also covers a last card without a mode.
        if (k == static_cast<int>(cards.size()) - 1) SetShown(part("Divider Vert"), false);
        // Cards beyond the catalogue become placeholders: with three modes and four cards, the
        // card at index 3 shows "Coming Soon".
        if (k >= modes) {
            SetShown(part("Mode"), false);
            SetShown(part("Coming Soon"), true);
            continue;
        }
        const WorldData& world = levels->gameModes[k];
        // Headings get their term during the first complete pass only. The flag is raised after
        // the loop, so every card with a mode is served, and an early return leaves the work for
        // the next call.
        if (!setupMainMenuOneTimeDone)
            if (Object* heading = part("Mode/Heading/Mode Text"))
                if (auto* label = heading->GetComponent<LocalizedText>()) label->SetTerm("menus/" + world.modeName);
        SetShown(part("Mode"), true);
        SetShown(part("Mode/Unlocked"), true);
        SetShown(part("Coming Soon"), false);
        // Each branch sets the parts the other one changes, because the same card can go from
        // locked to unlocked between two calls.
        if (ModeUnlocked(world.modeName, DebugSwitches())) {
            SetShown(part("Mode/Locked"), false);
            SetGroup(part("Mode/Unlocked"), 1, true);
            SetShown(part("Mode/Unlock"), false);
            SetShown(part("Mode/Unlock Lock"), false);
            int achieved = levels->GetNumberOfStarsAchieved(k);
            WriteText(part("Mode/Unlocked/Text"),
                      std::to_string(achieved) + " / " + std::to_string(levels->GetNumberOfAchievableStars(k)) +
                        " <sprite index=2>");
            // Only the first card ties its level list to progress: the button stays off until at
            // least one star has been earned in that mode.
            if (k == 0) SetInteractable(part("Mode/Unlocked/Levels/Button"), achieved != 0);
        } else {
            SetShown(part("Mode/Locked"), true);
            // The unlocked part stays active, as set above, and is hidden by its group: alpha 0
            // and no input.
            SetGroup(part("Mode/Unlocked"), 0, false);
            SetGroup(part("Mode/Locked"), 1, true);
            // These two parts are active but transparent on a locked card, whereas an unlocked
            // card switches them off entirely.
            for (const char* unlockPart : {"Mode/Unlock", "Mode/Unlock Lock"}) {
                SetShown(part(unlockPart), true);
                SetGroup(part(unlockPart), 0, true);
            }
            // Stars from all modes count towards the unlock, so a card may read 12 / 30 although
            // none were earned in this mode. The unlocked text above counts this mode alone.
            WriteText(part("Mode/Locked/Text"),
                      std::to_string(starsAchievedAllModes) + " / " + std::to_string(world.starsToUnlock) +
                        " <size=125%><sprite index=0>");
        }
    }
    setupMainMenuOneTimeDone = true;
}

// Passing false makes both checks report without repainting the versus screen. That is why the
// short circuit is harmless: when the first finds a problem, skipping the second loses no update.
void UiManager::SetupVersusModes() {
    bool problem = CheckVSSettingsRequired(false) || CheckVSSettingDependantOptions(false);
    SetInteractable(Child(kVersusPlay), !problem);
    SetChildActive(kVersusAlert, problem);
}

// Selection is expressed by parenting: the chosen tab hangs under "Tabs Top" and the others under
// "Tabs Bottom". Everything else follows from where a tab ends up.
void UiManager::MainMenuTabPressed(int tabIndex) {
    std::string content = kContent;
    Object* top = Child(content + "/Tabs Top");
    Object* bottom = Child(content + "/Tabs Bottom");
    if (!top || !bottom) {
        engine::LogError("UiManager", "the main menu needs \"Tabs Top\" and \"Tabs Bottom\" under ", content);
        return;
    }
    auto selected = top->children();
    // The old tab goes back before the new one is looked up, so pressing the selected tab again
    // still finds it at the bottom. Only the first child is returned, which relies on the top
    // holding at most one tab.
    if (!selected.empty()) selected.front()->transform().SetParent(&bottom->transform(), false);
    if (Object* tab = bottom->FindChild("Tab " + std::to_string(tabIndex))) tab->transform().SetParent(&top->transform(), false);
    // The selected tab cannot be pressed, loses its fade and sits at its original position; the
    // others get the opposite.
    auto place = [](Object* tab, bool isSelected) {
        SetInteractable(tab, !isSelected);
        SetShown(tab->FindChild("Parts/Fade"), !isSelected);
        if (auto* alt = tab->GetComponent<AltTransform>()) isSelected ? alt->MoveToOriginalRectPosition() : alt->MoveToAltRectPosition();
    };
    for (Object* tab : top->children()) place(tab, true);
    for (Object* tab : bottom->children()) place(tab, false);
    // All lists are hidden before the index is checked, so an index outside the table leaves no
    // list showing and the widths as they were.
    for (const char* list : kLists) SetChildActive(content + "/" + list, false);
    if (tabIndex < 0 || tabIndex >= static_cast<int>(std::size(kTabLayouts))) return;
    const TabLayout& layout = kTabLayouts[tabIndex];
    SetChildActive(content + "/" + layout.list, true);
    Object* fade = Child("Main Menu/Modes/Scroll Rect/Fade");
    // "Tabs Top" was found beneath this same path, so the content object is used here without a
    // null check.
    auto* contentRect = Child(content)->GetComponent<engine::RectTransform>();
    auto* fadeRect = fade ? fade->GetComponent<engine::RectTransform>() : nullptr;
    if (contentRect) contentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, layout.contentWidth);
    // The fade takes its width from the table but its height from the content, so the content is
    // resized first and measured afterwards.
    if (contentRect && fadeRect) {
        fadeRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, layout.fadeWidth);
        fadeRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, contentRect->rect().size().y);
    }
    ProcessTweenGroup(fade, "Fade");
}

// Has a side effect: it moves the working arena and level of the LevelsManager to the next level,
// and the checks further down read them. The title screen follows progression, any other state the
// level count.
void UiManager::SetupLevelModeLabel(int gameModeIndex) {
    LevelsManager* levels = LevelsManager::i.Get();
    const GameManager* game = GameManager::i.Get();
    if (!levels || !game) return;
    std::string label;
    if (game->currentState == GS::TitleScreen) {
        levels->SetNextInProgressionWorkingArenaAndLevelVars(gameModeIndex, true);
        label = std::string(kClassicButton) + "/Parts/Mode";
    } else {
        levels->SetNextInCountWorkingArenaAndLevelVars(gameModeIndex);
        // The level end screen has separate button groups for bonus and ordinary levels, so the
        // level just played decides which label is written.
        const LoadedLevelManager* loaded = LoadedLevelManager::I();
        bool bonus = loaded && loaded->levelType == LoadedLevelManager::LevelType::bonus;
        label = bonus ? "Level End/Bonus Buttons/Next Level Button/Parts/Mode" : "Level End/Win Buttons/Next Level Button/Parts/Mode";
    }
    // Bonus is the starting assumption and stands when a bonus level is due to be injected;
    // otherwise the mode of the working level replaces it.
    LevelsManager::LevelMode levelMode = LevelsManager::LevelMode::bonus;
    if (!levels->IsInjectBonusLevelNeeded(gameModeIndex, levels->workingLevelNumber))
        levelMode = LevelsManager::GetLevelMode(WorkingLevel(*levels, gameModeIndex));
    bool hidden = gameModeIndex == kLabelFreeMode || levelMode == LevelsManager::LevelMode::normal ||
                  levels->AreAllLevelsBeaten(gameModeIndex);
    SetChildActive(label, !hidden);
    // Upper case is applied to the translated text, not to the key, which must reach Translate
    // unchanged.
    if (!hidden) SetText(label + "/Text", engine::ToUpper(Translate("menus/" + LevelsManager::GetLevelModeName(levelMode))));
}

// The request is made inside the callback given to DoUiAction. The state is captured by value, and
// the GameManager is looked up again because it may be gone when the callback runs.
void UiManager::DoUiActionThenRequest(UiActions uiAction, GameManager::FSMTransitionTo state) {
    DoUiAction(uiAction, [state] {
        if (GameManager::i) GameManager::i->transitionTo = state;
    });
}

// Does not test InputOpen itself; both callers here have already done so.
void UiManager::OpenLevels(int gameModeIndex) {
    if (LevelsManager* levels = LevelsManager::i.Get()) levels->currentModeIndex = gameModeIndex;
    DoUiActionThenRequest(UiActions::MainMenuOut, To::Levels);
}

// Uses the GameManager without a null check, so callers must test it first, as OnePlayerPressed
// and CompPlayPressed do.
void UiManager::LeaveMainMenuFor(GameManager::GameMode mode) {
    GameManager* game = GameManager::i.Get();
    game->queuedToSetupNewMenuRound = false;
    game->StopMenuFight();
    game->currentGameMode = mode;
}

void UiManager::OnePlayerPressed(int gameModeIndex) {
    if (!InputOpen()) return;
    LevelsManager* levels = LevelsManager::i.Get();
    if (!levels || !GameManager::i || gameModeIndex < 0 || gameModeIndex >= static_cast<int>(levels->gameModes.size())) {
        engine::LogError("UiManager", "no campaign mode ", gameModeIndex, " to play");
        return;
    }
    levels->currentModeIndex = gameModeIndex;
    // With nothing left to beat, the button opens the level list instead. This happens before
    // LeaveMainMenuFor, so the menu fight and the current game mode are left alone.
    if (levels->AreAllLevelsBeaten(gameModeIndex)) {
        OpenLevels(gameModeIndex);
        return;
    }
    LeaveMainMenuFor(GameManager::GameMode::OnePlayer);
    // Must precede the next line, which builds its level from the working indices set here.
    levels->SetNextInProgressionWorkingArenaAndLevelVars(gameModeIndex, true);
    LevelData next = levels->GetLevelDataFromWorkingArenaAndLevelVars(true);
    int& savedBonusIndex = GameManager::i->intSettings["bonusLevelIndex"];
    const GameManagerDebug* debug = DebugSwitches();
    // Order of precedence: a bonus level chosen through the debug switches, then one due for
    // injection, then the next level in progression. Without debug switches the index passed is 0.
    if (auto bonus = DebugNextBonusLevel(debug ? debug->debugNextLevelBonusLevelIndex : 0, savedBonusIndex)) next = *bonus;
    else if (levels->IsInjectBonusLevelNeeded(gameModeIndex)) next = levels->InjectBonusLevel(gameModeIndex);
    // The level is copied into the callback because the local is gone once this method returns.
    // Its name picks the following state: "Dojo Tutorial" leads to Tutorial, anything else to
    // RoundSetup.
    DoUiAction(UiActions::TransitionIn, [next] {
        if (GameManager::i)
            GameManager::i->BuildingLevel(next, "Main Menu", false, next.name == "Dojo Tutorial" ? To::Tutorial : To::RoundSetup);
    });
}

void UiManager::LevelsButtonPressed(int gameModeIndex) {
    if (InputOpen()) OpenLevels(gameModeIndex);
}

// Goes to the versus set-up screen, while MainMenuVSSettingsFightButtonPressed starts the fight
// directly with the stored options.
void UiManager::TwoPlayerPressed() {
    if (!InputOpen()) return;
    if (LevelsManager* levels = LevelsManager::i.Get()) levels->currentModeIndex = 0;
    DoUiActionThenRequest(UiActions::MainMenuOut, To::VSSettings);
}

void UiManager::CompPlayPressed(int compModeIndex) {
    if (!InputOpen()) return;
    LevelsManager* levels = LevelsManager::i.Get();
    CompManager* comp = CompManager::I();
    // The seed comes last, so it is attempted only when the managers exist. If it fails, nothing
    // has been changed and the title screen stays.
    if (!levels || !GameManager::i || !comp || !comp->SetDailySeed(compModeIndex)) return;
    levels->currentModeIndex = compModeIndex;
    LeaveMainMenuFor(GameManager::GameMode::Comp);
    DoUiAction(UiActions::TransitionIn, [] {
        if (CompManager* manager = CompManager::I()) manager->BuildingCompLevels({"Main Menu"}, false, To::RoundSetup);
    });
}

void UiManager::SettingsButtonPressed() {
    if (InputOpen()) DoUiActionThenRequest(UiActions::MainMenuOut, To::Settings);
}

void UiManager::SettingsBackButtonPressed() {
    if (!InputOpen()) return;
    // Saved before the transition is requested, so the settings are stored by the time the title
    // screen comes back.
    if (GameManager::i) GameManager::i->SaveGeneralSettings();
    DoUiActionThenRequest(UiActions::SettingsOut, To::TitleScreen);
}

void UiManager::CustomizeControls1pButtonPressed() {
    if (InputOpen()) DoUiActionThenRequest(UiActions::SettingsOut, To::ControlCustomize1P);
}

void UiManager::CustomizeControls2pButtonPressed() {
    if (InputOpen()) DoUiActionThenRequest(UiActions::SettingsOut, To::ControlCustomize2P);
}

// Shared way home from several screens. The current state is read now, before the transition
// starts, to choose both the cleanup and the controls screen to name.
void UiManager::DojoHomeButtonPressed() {
    if (!InputOpen()) return;
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    std::string controls = "One Player Controls";
    if (game->currentState == GS::Tutorial) {
        if (TutorialManager* tutorial = TutorialManager::i.Get()) tutorial->Reset();
        controls = "One Player Controls Tutorial";
    }
    if (game->currentState == GS::Customization) viewingCustomizationIndex = -1;
    if (game->currentState == GS::HowToPlay) StopHowToPlay();
    if (LoadedLevelManager* loaded = LoadedLevelManager::I()) loaded->arenaIndex = 1;
    // The controls name is captured by value, while the main menu level is fetched only when the
    // callback runs.
    DoUiAction(UiActions::TransitionIn, [controls] {
        if (!GameManager::i) return;
        GameManager::i->BuildingLevel(GameManager::i->MainMenuLevel(),
                                      {"Tutorial", "Gameplay Ui", "Gameplay Hud", "How To Play", "Customization", controls},
                                      false, To::TitleScreen, true);
    });
}
