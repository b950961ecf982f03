#pragma once
// The screen manager on the root UI object "UiManager". Every screen is a direct child of the
// root, hidden at start-up, and every UI object is addressed by a slash path relative to the
// root. DoUiAction is the single entry that shows, hides and animates screens.
//
// The input gate: a button handler returns at once while `inTransition` is set or
// `uiInputActive` is clear. `inTransition` starts set, so nothing acts before the first
// transition has completed. Transitions never queue: an action starts at once, and its
// completion clears the gate before it calls the caller's onFinish, so onFinish may start the
// next one.
//
// Methods are split by concept over several files: this core (UiManager.cpp), the transition
// table (UiActionsMenus.cpp, UiActionsFight.cpp, UiActionsLevelEnd.cpp), the fight HUD and
// pause (UiManagerHud.cpp), the fight result and level end (UiManagerLevelEnd.cpp), the title
// screen (UiManagerMainMenu.cpp), the level select (UiManagerLevelSelect.cpp) and the buttons
// that leave a fight result (UiManagerLevelEndButtons.cpp). The set-ups of screens that arrive
// later are stand-ins in game/seams/UiManagerScreens.cpp.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameManager.h"

class TweenGroup;
class GameManagerDebug;
namespace engine {
class Object;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class UiManager : public engine::Component {
public:
    enum class UiActions {
        GameStartScreenTransition = 0, TitleScreenIn = 1, MainMenuOut = 2, GameplayUiIn = 3, GameplayUiOut = 4,
        PauseMenuIn = 5, PauseMenuOut = 6, PauseAndFightOut = 7, GameplayHudIn = 8, GameplayHudOut = 9,
        FightWonIn = 10, FightWonOut = 11, WinnerOut = 12, WinMenuIn = 13, WinMenuOut = 14, SettingsIn = 15,
        SettingsOut = 16, CustomizeControls1pIn = 17, CustomizeControls1pOut = 18, CustomizeControls2pIn = 19,
        CustomizeControls2pOut = 20, ShareButtonOut = 23, ShareOptionsIn = 24, HowToPlayIn = 25, HowToPlayOut = 26,
        TransitionIn = 27, TransitionOut = 28, LevelsIn = 29, LevelsOut = 30, ActiveLevelGroupLeft = 31,
        ActiveLevelGroupRight = 32, NotActiveLevelGroupLeft = 33, NotActiveLevelGroupRight = 34, PractiseIn = 35,
        TutorialIn = 36, LevelEndIn = 37, LevelEndOut = 38, LevelEndXpGain = 39, LevelEndGoldGain = 40,
        LevelEndWinButtonsIn = 41, LevelEndLostButtonsIn = 42, ReviveIn = 43, ReviveOut = 44, DoRevive = 45,
        DoCoinDoubler = 46, VSSettingsIn = 47, VSSettingsOut = 48, CustomizationIn = 49,
        ActiveCustomizationGroupLeft = 50, ActiveCustomizationGroupRight = 51, NotActiveCustomizationGroupLeft = 52,
        NotActiveCustomizationGroupRight = 53, ShowAlert = 54, HideAlert = 55, ModeUnlock = 56,
    };
    using Callback = std::function<void()>;
    /// One row of a group table: holder path, group name, child to hide after it ("" for none).
    struct GroupRow {
        std::string holder, group, hideChild;
    };
    using GroupTable = std::vector<GroupRow>;

    static engine::Handle<UiManager> i;

    // --- Gate --------------------------------------------------------------------------------
    bool uiInputActive = true;
    bool inTransition = true;
    GameManager::GameStates inTransitionToState = GameManager::GameStates::GameStart;

    // --- Win effects, level end and HUD (authored unless said) --------------------------------
    std::vector<engine::ObjectRef> confetti;  // objects carrying a particle system
    engine::ObjectRef winFlash;               // an image
    float winFlashAmount = 0.6f, winFlashDuration = 0.15f;  // alpha, seconds
    engine::ObjectRef levelsBottomPanelTracker, levelsBottomPanelPrev, levelsBottomPanelNext;
    int viewingArenaIndex = -1, activeLevelGroupIndex = 0;
    bool showingDojo = false;
    engine::ObjectRef customizationBottomPanelTracker, customizationBottomPanelPrev, customizationBottomPanelNext;
    int viewingCustomizationIndex = -1, activeCustomizationGroupIndex = 0;
    float initialWinTextPositionY = 0, initialScorePositionY = 0;  // captured at start
    engine::TweenHandle doReviveTimerTween, reviveNoThanksTween;
    bool levelBeatenStatusBeforeStarAward = false;
    int starsAchievedBeforeStarAward = 0;
    float goldToGiveDisplay = 0, goldToGive = 0, goldToGiveMultiplier = 0;
    float goldTweenTime = 1.f;  // seconds of a gold count-up
    float xpTweenTime = 0;
    int goldPerStar = 0;
    int pointAdjuster = 0;  // leading point slots hidden for the loaded level
    engine::AssetRef<engine::Template> customizationPrefab, backgroundText2Prefab, tipsTextPrefab;
    engine::ObjectRef backgroundTextCamera;
    float backgroundTextDurationMulti = 1;
    engine::Color backgroundTextBonusColor, backgroundTextSlowmoColor, backgroundTextTeamFightColor,
        backgroundTextMidBossColor, backgroundTextBossColor, backgroundTextDefaultColor;
    engine::Color goldDisplayColor{1.f, 0.82f, 0.2f, 1.f};
    int previousStarsAchievedAllModes = -1;
    bool mainMenuInitialized = false, setupMainMenuOneTimeDone = false;
    bool showingEquipInPause = false;

    /// Every action asked for, in order (read by tests and the automation console).
    std::vector<UiActions> requestedActions;

    static void Fields(engine::FieldList<UiManager>& f);
    static void Methods(engine::MethodList<UiManager>& m);
    void Awake() override;
    void Start() override;

    // --- Paths and groups (all paths relative to the root) ------------------------------------
    engine::Object* Child(std::string_view path) const;
    void SetChildActive(std::string_view childName, bool newActiveState);
    /// The first group named `groupName` on the holder; logs "Not found: holder > name" on a miss.
    TweenGroup* GetTweenDatas(std::string_view groupHolder, std::string_view groupName) const;
    TweenGroup* GetTweenDatas(engine::Object* groupHolder, std::string_view groupName) const;
    /// Plays a group; a missing one completes on the next tick, so no transition locks the gate.
    void ProcessTweenGroup(std::string_view groupHolder, std::string_view groupName, Callback onComplete = {},
                           bool onCompleteIgnoreTimeScale = true);
    void ProcessTweenGroup(engine::Object* groupHolder, std::string_view groupName, Callback onComplete = {},
                           bool onCompleteIgnoreTimeScale = true);
    /// The largest unstaggered delay plus duration of the steps; 0 for no group.
    static float GetTweenGroupDuration(const TweenGroup* tweenGroup);
    float GetTweenGroupDuration(std::string_view groupHolder, std::string_view groupName) const;
    /// Plays every row; hides each row's child after its own duration; after the longest one
    /// clears the gate (when asked) and then calls onComplete.
    void ProcessTweenGroups(const GroupTable& groupsData, bool setInTransitionFalseOnFinish, Callback onComplete = {},
                            bool onCompleteIgnoreTimeScale = true);
    void KillTweenGroupTweens(std::string_view groupHolder, std::string_view groupName);

    // --- Completion helpers ------------------------------------------------------------------
    void OnFinishTasks(std::string_view child, bool active);
    void OnFinishTasks(bool inTransition);
    void OnFinishTasks(std::string_view child, bool active, bool inTransition);
    void OnFinishTasks(bool inTransition, const Callback& onFinish);
    void OnFinishTasks(std::string_view child, bool active, bool inTransition, const Callback& onFinish);
    /// For the game-flow graph only.
    void SetInTransition(bool value) { inTransition = value; }
    void SetInTransition(bool value, GameManager::GameStates state) {
        inTransition = value;
        inTransitionToState = state;
    }
    /// A button handler may act: no transition runs and UI input is on.
    bool InputOpen() const { return !inTransition && uiInputActive; }

    std::string ActiveLevelGroupName() const { return activeLevelGroupIndex == 0 ? "Level Group 1" : "Level Group 2"; }
    std::string NotActiveLevelGroupName() const { return activeLevelGroupIndex == 0 ? "Level Group 2" : "Level Group 1"; }
    std::string ActiveCustomizationGroupName() const {
        return activeCustomizationGroupIndex == 0 ? "Customization Group 1" : "Customization Group 2";
    }
    std::string NotActiveCustomizationGroupName() const {
        return activeCustomizationGroupIndex == 0 ? "Customization Group 2" : "Customization Group 1";
    }
    void SwitchActiveLevelGroup() { activeLevelGroupIndex = 1 - activeLevelGroupIndex; }
    void SwitchActiveCustomizationGroup() { activeCustomizationGroupIndex = 1 - activeCustomizationGroupIndex; }
    /// The saved versus option `optionKey` of row `rowKey` is on.
    bool IsVSSettingsToggleButtonOn(const std::string& rowKey, const std::string& optionKey) const;
    /// The fight-button screen for the current state and mode.
    std::string GetControlsGroupName() const;
    /// Full-screen flash: "Flash" shown at `flashAmount` alpha, faded out over `flashDuration`.
    void DoFlash(engine::Color flashColor, float flashAmount, float flashDuration);
    void UiButtonPressSound() {}

    // --- Transitions -------------------------------------------------------------------------
    /// Starts `uiAction` at once; onFinish is called (or dropped) as each action says.
    void DoUiAction(UiActions uiAction, Callback onFinish = {});

    // --- Fight HUD and pause -----------------------------------------------------------------
    void SetupGameplayUi();
    void SetupGameplayHud();
    void SetupBonusHud();
    void SetupPauseMenu();
    void ResetGameplayHud();
    void ResetPointsScored();
    /// Shows point `point` of player 1 or 2 and calls onComplete when its group ends.
    void DoScore(int player, int point, Callback onComplete = {});
    void UpdateBonusLevelTime(float time);
    void UpdateBonusHudGoldDisplay(float goldStartAmount, float goldToAdd);
    void OnBonusHudGoldUpdate(float tweenedFloat);
    void UpdateBonusTotalGoldGainedDisplay(float newValue);
    void OnBonusTotalGoldGainedUpdate(float tweenedFloat);
    void UniversalGoldDisplayUpdate(engine::Object* goldGroup, float tweenTime, bool doSound, bool hasPlus);
    void PauseButtonPressed();
    void EquipButtonPressed();
    void PauseMenuApplyEquipPressed();
    void PauseMenuResumeButtonPressed();
    void PauseMenuHomeButtonPressed();

    // --- Fight result and level end ----------------------------------------------------------
    void SetFightWonText();
    void FightWonTextLanded();
    void SetWinFlashAlpha(float x);
    void ResetWinTextPosition();
    bool DidPlayerOneWin() const;
    void SetupLevelEnd(bool playerOneWon);
    int CalcStarsWillWin() const;
    /// The bonus level's coin-doubler multiplier for `totalGold` collected: 3 gold-per-star
    /// over the total, plus 1.01, rounded (halves away from zero) and kept within 2..10.
    static float BonusCoinMultiplier(int goldPerStar, float totalGold);
    void SetLevelEndPanelText();
    void SetStars();
    void DoStars();
    void DropStar(int starNumber, Callback onFinish);
    void DropStarHalf(int starNumber, Callback onFinish);
    void UpdateGoldToGiveDisplay();
    void OnGoldToGiveUpdate(float tweenedFloat);
    void FinishLevelEndXpGain();

    // --- Title screen (UiManagerMainMenu.cpp) -----------------------------------------------
    void SetupMainMenu();
    void SetupCampaignModes(int starsAchievedAllModes);
    void SetupVersusModes();
    /// The small label telling the kind of the next level: on the classic card at the title
    /// screen, on the level end's next-level button elsewhere. Overwrites the working selection.
    void SetupLevelModeLabel(int gameModeIndex);
    void MainMenuTabPressed(int tabIndex);
    void OnePlayerPressed(int gameModeIndex);
    void LevelsButtonPressed(int gameModeIndex);
    void TwoPlayerPressed();
    void CompPlayPressed(int compModeIndex);
    void SettingsButtonPressed();
    void SettingsBackButtonPressed();
    void CustomizeControls1pButtonPressed();
    void CustomizeControls2pButtonPressed();

    // --- Control layout screens (UiManagerControls.cpp) ---------------------------------------
    engine::ObjectRef customizeControls1p, customizeControls2p;  // their ControlCustomizer
    /// The two-player screen's reset: its twelve keys back to their defaults (saved on leaving).
    void CustomizeControls2pResetPressed();
    void CustomizeControls2pBackButtonPressed();
    void CustomizeControls1pBackButtonPressed();
    /// Leaves a practice, tutorial, how-to-play or customisation level for the title screen.
    void DojoHomeButtonPressed();

    // --- How to play (UiManagerHowToPlay.cpp) ---------------------------------------------------
    /// The screen's own back arrow: leaves as the dojo's home button does.
    void HowToPlayBackButtonPressed();
    /// Toggles who controls the demonstration fighter.
    void HowToPlayTakeOverButtonPressed();
    /// "Icon" (take over) while the AI demonstrates, "Icon 2" (hand back) while the player plays.
    void SetTakeOverButtonState(bool takeOver);
    /// Hands the demonstration back to the AI and stops its round, as the screen is left.
    void StopHowToPlay();

    // --- Level select (UiManagerLevelSelect.cpp) ---------------------------------------------
    /// Fills the shown (or the other) arena panel with the arena `incrementArenaIndex` away
    /// from the one on show, or the dojo view.
    void SetupLevels(bool doActivePanel, int incrementArenaIndex);
    void ShowNextTip(int shiftAmount);
    /// A level is reachable: the level before it (the tutorial for mode 0's first) has a star.
    bool PreviousLevelHasBeenBeaten(int arenaIndex, int levelIndex) const;
    void LevelsLevelButtonPressed(int levelIndex);
    void LevelsNextButtonPressed(int shiftAmount = 1);
    void LevelsPrevButtonPressed(int shiftAmount = -1);
    void LevelsBackButtonPressed();
    void OnLevelsOut();
    /// The title screen's dojo button: the level select's training view.
    void DojoLevelsButtonPressed();

    // --- Leaving a fight result (UiManagerLevelEndButtons.cpp) --------------------------------
    void LevelEndNextLevelButtonPressed();
    void FightWonHomeButtonPressed();
    void PlayAgainButtonPressed();
    void PlayAgainRandomButtonPressed();
    std::vector<std::string> GetLevelEndUiChildrenToDeactivate(const std::string& controlsTweenGroupName) const;
    void SetLevelEndBottomButtonsInteractable(bool interactableState);
    void startReviveOfferTimer();
    void ShowNoThanksButton();
    void FinishReviveTimer();
    void ReviveNoThanksButtonPressed();
    void ReviveReviveButtonPressed();
    void ReviveCoinsButtonPressed();
    void DoCoinsRevive();
    void LevelEndCoinDoublerButtonPressed();
    void DoEndOfCoinDoublerActions();
    void SetupTwoPlayerWinMenu();
    void ResetFightWonIn();
    void ShareGifButtonPressed();
    void SetShareGifButtonExporting();
    void SetShareGifButtonProcessing();
    void SetShareOptionsButton();
    void ShareOptionsButtonPressed();

    // --- Versus set-up (UiManagerVersus.cpp) --------------------------------------------------
    /// Shows every saved option's state, then the row, dependency and random checks.
    void SetupVSSettings();
    /// An option button, bound with its option string "row_option": switches it.
    void VSSettingsToggleOption(const std::string& optionName);
    /// Saves the choice and starts a versus fight drawn from it.
    void VSSettingsFightButtonPressed();
    /// The versus card's play button: a versus fight from the saved choice, from the title screen.
    void MainMenuVSSettingsFightButtonPressed();
    /// Saves the choice and goes back to the title screen.
    void VSSettingsBackButtonPressed();
    void SetVSSettingsToggleButton(bool newState, const std::string& row, const std::string& option);
    /// Switches the partner of `optionString` off, when it has one.
    void ToggleExclusiveOption(const std::string& optionString);
    /// True when a row on the panel has no option on; with the flag, the rows pulse and the
    /// fight button turns off (without it only computes, as the title screen does).
    bool CheckVSSettingsRequired(bool updateSettingsPageState);
    /// True when a master option is on without any of its required options; with the flag,
    /// the lines show and the fight button turns off.
    bool CheckVSSettingDependantOptions(bool updateSettingsPageState);
    void UpdateVSSettingsRandomState();
    void SetVSSettingsRowAlert(const std::string& rowKey, bool needsAlert);
    void SetVSSettingsFightButtonDisabled(bool disabled);
    void SetVSSettingsRowRandom(const std::string& rowKey, bool isRandom);
    void SetVSSettingsFightButtonRandom(bool isRandom);
    void SetVSSettingsToggleDependantButton(bool newState, int masterNumber, const std::string& masterRow,
                                            const std::string& masterOption, const std::string& slaveRow,
                                            const std::string& slaveOption);
    /// The option has a shown button on the panel (saved words it no longer offers do not count).
    bool IsVSOptionOnPanel(const std::string& rowKey, const std::string& optionKey) const;
    /// The row's options that are on and on the panel, in stored order.
    std::vector<std::string> VSRowOptionsOn(const std::string& rowKey) const;

    // --- Set-ups of the screens that come with their own features (stand-ins for now) --------
    void SetupCustomization(bool reset, int index);
    void SetupTutorial();
    void SetupEquip();

private:
    // Transition families.
    bool DoMenuAction(UiActions a, Callback& onFinish);
    bool DoFightAction(UiActions a, Callback& onFinish);
    bool DoLevelEndAction(UiActions a, Callback& onFinish);
    void ScreenIn(std::string_view screen, const std::function<void()>& setup, Callback onFinish);
    void ScreenOut(std::string_view screen, Callback onFinish);
    void GroupSlideOut(std::string_view panel, bool customization, const char* suffix, Callback onFinish);
    void GroupSlideIn(std::string_view panel, bool customization, const char* suffix);
    void GameplayHudIn();
    void GameplayUiIn(Callback onFinish);
    void LevelEndIn(Callback onFinish);
    void DoRevive();
    void DoCoinDoubler();
    void ModeUnlock(Callback onFinish);
    void LevelEndGoldGain();
    void LevelEndWinButtonsIn();
    GroupRow ControlsOutRow() const;
    /// `uiAction`, and at its end the game-flow request `state`.
    void DoUiActionThenRequest(UiActions uiAction, GameManager::FSMTransitionTo state);
    void OpenLevels(int gameModeIndex);
    /// Saves the layout edited on a controls screen and goes back to the settings panel.
    void LeaveControlsScreen(const engine::ObjectRef& customizer, bool twoPlayer, UiActions out);
    /// Stops the menu fight and starts a versus fight behind the cover, hiding these screens.
    void StartVersusFight(std::vector<std::string> screensToHide);
    /// The developer switches on the hub's object; nullptr (all off) without them.
    static const GameManagerDebug* DebugSwitches();
    /// A debug-chosen bonus level instead of the next level, and the saved bonus index after it.
    static std::optional<LevelData> DebugNextBonusLevel(int bonusLevelIndex, int& nextBonusLevelIndex);
    void LeaveMainMenuFor(GameManager::GameMode mode);
    void ShowArena(const std::string& group, const ArenaData& arena);
    void SetupDojoLevels();
    void PageLevels(int shiftAmount, bool forward);
    void KillReviveTweens();
    void LeaveReviveOffer(Callback then);
    void SetPanelButtonsInteractable(bool interactable);
    static void AppendHudTeardown(GroupTable& table);
    Callback ClearGateThen(Callback onFinish);
    void AfterGroupDuration(std::string_view holder, std::string_view group, Callback call);

    // Shared helpers of the HUD and level end.
    engine::Text* TextAt(std::string_view path) const;
    void SetText(std::string_view path, const std::string& text) const;
    void RefreshHorizontalSize(std::string_view path) const;
    void AddGold(float amount);
    float Gold() const;
    void FadePointSlotsTo(int player);
    bool ScreenshotsWithoutHud() const;
    bool ScreenshotsWithoutControls() const;
    engine::TweenHandle CountUp(float from, float to, std::function<void(float)> write);
    engine::Handle<UiManager> self() { return engine::Handle<UiManager>(this); }
};

template <>
struct engine::EnumNames<UiManager::UiActions> {
    using T = UiManager::UiActions;
    static constexpr EnumName<T> names[] = {
        {T::GameStartScreenTransition, "GameStartScreenTransition"}, {T::TitleScreenIn, "TitleScreenIn"},
        {T::MainMenuOut, "MainMenuOut"}, {T::GameplayUiIn, "GameplayUiIn"}, {T::GameplayUiOut, "GameplayUiOut"},
        {T::PauseMenuIn, "PauseMenuIn"}, {T::PauseMenuOut, "PauseMenuOut"}, {T::PauseAndFightOut, "PauseAndFightOut"},
        {T::GameplayHudIn, "GameplayHudIn"}, {T::GameplayHudOut, "GameplayHudOut"}, {T::FightWonIn, "FightWonIn"},
        {T::FightWonOut, "FightWonOut"}, {T::WinnerOut, "WinnerOut"}, {T::WinMenuIn, "WinMenuIn"},
        {T::WinMenuOut, "WinMenuOut"}, {T::SettingsIn, "SettingsIn"}, {T::SettingsOut, "SettingsOut"},
        {T::CustomizeControls1pIn, "CustomizeControls1pIn"}, {T::CustomizeControls1pOut, "CustomizeControls1pOut"},
        {T::CustomizeControls2pIn, "CustomizeControls2pIn"}, {T::CustomizeControls2pOut, "CustomizeControls2pOut"},
        {T::ShareButtonOut, "ShareButtonOut"}, {T::ShareOptionsIn, "ShareOptionsIn"}, {T::HowToPlayIn, "HowToPlayIn"},
        {T::HowToPlayOut, "HowToPlayOut"}, {T::TransitionIn, "TransitionIn"}, {T::TransitionOut, "TransitionOut"},
        {T::LevelsIn, "LevelsIn"}, {T::LevelsOut, "LevelsOut"}, {T::ActiveLevelGroupLeft, "ActiveLevelGroupLeft"},
        {T::ActiveLevelGroupRight, "ActiveLevelGroupRight"}, {T::NotActiveLevelGroupLeft, "NotActiveLevelGroupLeft"},
        {T::NotActiveLevelGroupRight, "NotActiveLevelGroupRight"}, {T::PractiseIn, "PractiseIn"},
        {T::TutorialIn, "TutorialIn"}, {T::LevelEndIn, "LevelEndIn"}, {T::LevelEndOut, "LevelEndOut"},
        {T::LevelEndXpGain, "LevelEndXpGain"}, {T::LevelEndGoldGain, "LevelEndGoldGain"},
        {T::LevelEndWinButtonsIn, "LevelEndWinButtonsIn"}, {T::LevelEndLostButtonsIn, "LevelEndLostButtonsIn"},
        {T::ReviveIn, "ReviveIn"}, {T::ReviveOut, "ReviveOut"}, {T::DoRevive, "DoRevive"},
        {T::DoCoinDoubler, "DoCoinDoubler"}, {T::VSSettingsIn, "VSSettingsIn"}, {T::VSSettingsOut, "VSSettingsOut"},
        {T::CustomizationIn, "CustomizationIn"}, {T::ActiveCustomizationGroupLeft, "ActiveCustomizationGroupLeft"},
        {T::ActiveCustomizationGroupRight, "ActiveCustomizationGroupRight"},
        {T::NotActiveCustomizationGroupLeft, "NotActiveCustomizationGroupLeft"},
        {T::NotActiveCustomizationGroupRight, "NotActiveCustomizationGroupRight"}, {T::ShowAlert, "ShowAlert"},
        {T::HideAlert, "HideAlert"}, {T::ModeUnlock, "ModeUnlock"}};
};
