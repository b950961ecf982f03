// Leaving a fight result: the level-end and win-menu buttons, the revive offer, the coin
// doubler and the share panel of the two-player win menu.
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/levels/LevelsManager.h"
#include "game/services/AdManager.h"
#include "game/ui/AltTransform.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/Translate.h"
#include "game/ui/UiManager.h"

using engine::Object;
using GS = GameManager::GameStates;
using To = GameManager::FSMTransitionTo;
using Reward = AdManager::RewardedVideoRewards;

namespace {
constexpr float kReviveCoinCost = 500;      // gold
constexpr float kReviveTimerSeconds = 5;
constexpr float kNoThanksDelaySeconds = 2;
constexpr float kDisabledShareWidth = 560;  // canvas units: room for the test label
constexpr const char* kRevive = "Revive";
constexpr const char* kWinButtons = "Level End/Win Buttons/";
constexpr const char* kWinPanel = "Win Menu/Panel";
constexpr const char* kBelowClip = "Win Menu/Gif/Below Clip/";
constexpr const char* kShareBadge = "Win Menu/Gif/Below Clip/Host Badge";
constexpr const char* kRandomMarker = "VSSettings/Bottom Panel/Fight/Parts/Random";

bool IsBonusLevel() {
    const LoadedLevelManager* level = LoadedLevelManager::I();
    return level && level->levelType == LoadedLevelManager::LevelType::bonus;
}

bool InState(GS state) { return GameManager::i && GameManager::i->currentState == state; }

int CurrentModeIndex() { return LevelsManager::i ? LevelsManager::i->currentModeIndex : 0; }

SkrimButton* ButtonAt(const UiManager& ui, const std::string& path) {
    Object* o = ui.Child(path);
    return o ? o->GetComponent<SkrimButton>() : nullptr;
}

// A missing button is logged as an error, so callers test first for a button that the current mode
// does not use.
void SetButtonInteractable(const UiManager& ui, const std::string& path, bool interactable) {
    if (SkrimButton* button = ButtonAt(ui, path)) button->SetInteractable(interactable);
    else engine::LogError("UiManager", "no button at '", path, "'");
}

/// The versus fight was drawn at random: its marker stands switched on under the (hidden)
/// versus screen.
bool RandomVersusFight(const UiManager& ui) {
    Object* marker = ui.Child(kRandomMarker);
    // activeSelf reads the marker's own switch; a test that included its parents would fail while
    // the versus screen is hidden.
    return marker && marker->activeSelf();
}
}  // namespace

// Names the screens a level change must hide for the fight just finished: a one-player fight lists
// "Level End", a two-player one "Win Menu". It reads the current level, state and mode, so it must
// be called before those change.
std::vector<std::string> UiManager::GetLevelEndUiChildrenToDeactivate(const std::string& controlsTweenGroupName) const {
    if (IsBonusLevel()) return {"Winner", "Level End", "Bonus Hud", controlsTweenGroupName};
    if (InState(GS::Tutorial)) return {"Winner", "Level End", controlsTweenGroupName};
    bool onePlayer = GameManager::i && GameManager::i->currentGameMode == GameManager::GameMode::OnePlayer;
    return {"Winner", onePlayer ? "Level End" : "Win Menu", "Gameplay Hud", controlsTweenGroupName};
}

void UiManager::LevelEndNextLevelButtonPressed() {
    if (!InputOpen()) return;
    LevelsManager* levels = LevelsManager::i.Get();
    if (!levels || !GameManager::i) return;
    GameManager::i->newFight = true;
    int mode = CurrentModeIndex();
    // Moves the working arena and level on first; the next line reads its level from them.
    levels->SetNextInCountWorkingArenaAndLevelVars(mode);
    LevelData next = levels->GetLevelDataFromWorkingArenaAndLevelVars(true);
    // The debug pick walks the bonus list in memory only.
    int& bonusIndex = GameManager::i->intSettings["bonusLevelIndex"];
    // A debug pick comes first, then a bonus level that is due; otherwise the next campaign level
    // stands. The choice is copied into the callback, which does not depend on this method's
    // locals.
    if (auto bonus = DebugNextBonusLevel(bonusIndex, bonusIndex)) next = *bonus;
    else if (levels->IsInjectBonusLevelNeeded(mode)) next = levels->InjectBonusLevel(mode);
    DoUiAction(UiActions::TransitionIn, [next, hide = GetLevelEndUiChildrenToDeactivate(GetControlsGroupName())] {
        if (GameManager::i) GameManager::i->BuildingLevel(next, hide, false, To::RoundSetup, true);
    });
}

void UiManager::FightWonHomeButtonPressed() {
    if (!InputOpen() || !GameManager::i) return;
    GameManager::i->newFight = true;
    // Collected now, while the finished fight's state and mode still apply, and copied into the
    // callback.
    std::vector<std::string> hide = GetLevelEndUiChildrenToDeactivate(GetControlsGroupName());
    if (LoadedLevelManager* loaded = LoadedLevelManager::I()) loaded->arenaIndex = 1;
    DoUiAction(UiActions::TransitionIn, [hide] {
        if (GameManager::i) GameManager::i->BuildingLevel(GameManager::i->MainMenuLevel(), hide, false, To::TitleScreen, true);
    });
}

// Replays without building a level. The exit depends on what is on screen: the tutorial restarts
// through its own state call, a mode other than one-player leaves by FightWonOut, and one-player
// leaves by LevelEndOut. The last two then ask for RoundSetup.
void UiManager::PlayAgainButtonPressed() {
    if (!InputOpen() || !GameManager::i) return;
    GameManager::i->newFight = true;
    if (InState(GS::Tutorial))
        DoUiAction(UiActions::LevelEndOut, [] {
            if (GameManager::i) GameManager::i->FSM_Tutorial();
        });
    else if (GameManager::i->currentGameMode != GameManager::GameMode::OnePlayer)
        DoUiActionThenRequest(UiActions::FightWonOut, To::RoundSetup);
    else
        DoUiActionThenRequest(UiActions::LevelEndOut, To::RoundSetup);
}

// Unlike PlayAgainButtonPressed, this builds a new versus level after the transition in, and then
// goes on to the round set-up.
void UiManager::PlayAgainRandomButtonPressed() {
    if (!InputOpen() || !GameManager::i) return;
    GameManager::i->newFight = true;
    GameManager::i->currentGameMode = GameManager::GameMode::TwoPlayer;
    DoUiAction(UiActions::TransitionIn, [] {
        if (GameManager::i) GameManager::i->BuildingVSLevel({"Win Menu", "Winner"}, false, To::RoundSetup);
    });
}

void UiManager::SetLevelEndBottomButtonsInteractable(bool interactableState) {
    SetButtonInteractable(*this, std::string(kWinButtons) + "Home Button", interactableState);
    SetButtonInteractable(*this, std::string(kWinButtons) + "Next Level Button", interactableState);
    if (!IsBonusLevel()) SetButtonInteractable(*this, std::string(kWinButtons) + "Replay Button", interactableState);
}

// --- Revive offer ----------------------------------------------------------------------------

void UiManager::KillReviveTweens() {
    // Both are stopped together: left running, one would end the offer and the other would reveal
    // "No Thanks" after the player has moved on.
    doReviveTimerTween.Kill();
    reviveNoThanksTween.Kill();
}

// The image empties evenly over 5 seconds and then calls FinishReviveTimer, while "No Thanks"
// appears after 2. Earlier tweens are stopped first, so a restart does not leave two countdowns
// running. If the timer image is missing, the button still appears and gives the player a way out.
void UiManager::startReviveOfferTimer() {
    KillReviveTweens();
    Object* timer = Child("Revive/Grouper/Timer");
    if (auto* image = timer ? timer->GetComponent<engine::Image>() : nullptr)
        doReviveTimerTween = engine::TweenFillAmount(image, 0, {.duration = kReviveTimerSeconds, .ease = engine::Ease::Linear,
                                                                .clock = engine::TweenClock::Unscaled,
                                                                .onComplete = [me = self()] {
                                                                    if (me) me->FinishReviveTimer();
                                                                }});
    else engine::LogError("UiManager", "the revive offer needs a filled image at \"Revive/Grouper/Timer\"");
    // Like the countdown, this runs on unscaled time, so a slowed or paused game does not stretch
    // the offer.
    reviveNoThanksTween = engine::Tweens().DelayedCall(kNoThanksDelaySeconds, [me = self()] {
        if (me) me->ShowNoThanksButton();
    }, {.clock = engine::TweenClock::Unscaled});
}

void UiManager::ShowNoThanksButton() { SetChildActive("Revive/Grouper/No Thanks", true); }

// Reached by timeout or by "No Thanks". A tap at 3 seconds leaves 2 on the countdown, so the
// tweens are stopped first, or this would run a second time. The lost buttons come in after the
// offer has gone out.
void UiManager::FinishReviveTimer() {
    KillReviveTweens();
    DoUiAction(UiActions::ReviveOut, [me = self()] {
        if (me) me->DoUiAction(UiActions::LevelEndLostButtonsIn);
    });
}

// Bound to "No Thanks" instead of FinishReviveTimer, so a second tap while the offer leaves
// cannot play the lose panel twice.
void UiManager::ReviveNoThanksButtonPressed() {
    if (InputOpen()) FinishReviveTimer();
}

// Common exit for the two ways of accepting. Stopping the tweens keeps the timeout from bringing
// in the lost buttons. The callback runs after the panel is hidden and inTransition is cleared, so
// the next action starts from a closed offer. It is called without a test, so it must not be
// empty.
void UiManager::LeaveReviveOffer(Callback then) {
    inTransition = true;
    KillReviveTweens();
    ProcessTweenGroup(kRevive, "Out", [me = self(), then = std::move(then)] {
        if (!me) return;
        me->SetChildActive(kRevive, false);
        me->inTransition = false;
        then();
    });
}

void UiManager::ReviveReviveButtonPressed() {
    // Readiness is checked before the offer is closed; without a ready ad the press does nothing
    // and the countdown goes on.
    if (!InputOpen() || !(AdManager::i && AdManager::i->IsRewardedAdReady())) return;
    LeaveReviveOffer([] {
        if (AdManager::i) AdManager::i->ShowRewardedAd(Reward::revive);
    });
}

// The coins option asks for a ready ad too, although none is shown for it.
void UiManager::ReviveCoinsButtonPressed() {
    // Exactly 500 gold is enough. DoCoinsRevive relies on this test, since it subtracts without
    // checking.
    if (!InputOpen() || !(AdManager::i && AdManager::i->IsRewardedAdReady()) || Gold() < kReviveCoinCost) return;
    LeaveReviveOffer([me = self()] {
        if (me) me->DoCoinsRevive();
    });
}

void UiManager::DoCoinsRevive() {
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    // A balance of 620 becomes 120. It is saved before the revive action begins.
    game->floatSettings["gold"] = Gold() - kReviveCoinCost;
    game->SaveGold();
    DoUiAction(UiActions::DoRevive);
}

// --- Coin doubler ----------------------------------------------------------------------------

void UiManager::LevelEndCoinDoublerButtonPressed() {
    if (!InputOpen() || !(AdManager::i && AdManager::i->IsRewardedAdReady())) return;
    // Stays set after this method returns; DoEndOfCoinDoublerActions clears it and unlocks the
    // bottom buttons. Hiding the offer takes away the button that was just used.
    inTransition = true;
    SetChildActive(IsBonusLevel() ? "Level End/Bonus Panel/Gold Panel/Increase" : "Level End/Win Panel/Gold Panel/Increase",
                   false);
    AdManager::i->ShowRewardedAd(Reward::coinDoubler);
}

void UiManager::DoEndOfCoinDoublerActions() {
    inTransition = false;
    SetLevelEndBottomButtonsInteractable(true);
}

// --- Two-player win menu and sharing ---------------------------------------------------------

void UiManager::SetupTwoPlayerWinMenu() {
    // Both outcomes write the panel size and the button's visibility, so the menu does not keep
    // the layout of an earlier fight chosen the other way.
    bool random = RandomVersusFight(*this);
    if (Object* panel = Child(kWinPanel))
        if (auto* alt = panel->GetComponent<AltTransform>()) random ? alt->ResizeToAltRectSize() : alt->ResizeToOriginalRectSize();
    SetChildActive(std::string(kWinPanel) + "/Play Again Random Button", random);
}

// The random replay button is touched under the same condition that makes SetupTwoPlayerWinMenu
// show it.
void UiManager::SetPanelButtonsInteractable(bool interactable) {
    SetButtonInteractable(*this, std::string(kWinPanel) + "/Home Button", interactable);
    SetButtonInteractable(*this, std::string(kWinPanel) + "/Play Again Button", interactable);
    if (RandomVersusFight(*this)) SetButtonInteractable(*this, std::string(kWinPanel) + "/Play Again Random Button", interactable);
}

// Returns the win menu to its first state. The share area runs through Share Button, Exporting,
// Uploading and Share Options, with one of them shown at a time; the methods below move it along,
// and this one takes it back to the start.
void UiManager::ResetFightWonIn() {
    SetWinFlashAlpha(0);
    ResetWinTextPosition();
    std::string below = kBelowClip;
    SetChildActive(below + "Share Button", true);
    SetButtonInteractable(*this, below + "Share Button", true);
    SetChildActive(below + "Share Button/Parts/Text", true);
    SetText(below + "Exporting", Translate("GIF sharing/Exporting") + ": 0%");
    SetChildActive(below + "Exporting", false);
    SetText(below + "Uploading", Translate("GIF sharing/Uploading"));
    SetChildActive(below + "Uploading", false);
    SetChildActive(below + "Share Options", false);
    SetButtonInteractable(*this, below + "Share Options", false);
    SetChildActive(kShareBadge, false);
    // A failed upload comes back here, so the random replay reopens too.
    SetPanelButtonsInteractable(true);
    const GameManagerDebug* debug = DebugSwitches();
    // The test switch is applied last because the lines above have just enabled the Share Button
    // again.
    if (!debug || !debug->disableSharing) return;
    SetButtonInteractable(*this, below + "Share Button", false);
    SetText(below + "Share Button/Parts/Text", "DISABLED IN TEST");
    // Label and base get the same width, so the longer text has a background to match.
    for (const char* part : {"Share Button/Parts/Text", "Share Button/Parts/Base"})
        if (Object* o = Child(below + part))
            if (auto* rect = o->GetComponent<engine::RectTransform>())
                rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, kDisabledShareWidth);
}

void UiManager::ShareGifButtonPressed() {
    if (!InputOpen()) return;
    SetShareGifButtonExporting();
    if (GameManager::i) GameManager::i->ExportMyGif();
}

// Locks the panel buttons too. They stay locked through the upload and are reopened by
// SetShareOptionsButton on success or by ResetFightWonIn after a failure.
void UiManager::SetShareGifButtonExporting() {
    std::string below = kBelowClip;
    SetButtonInteractable(*this, below + "Share Button", false);
    SetChildActive(below + "Share Button", false);
    SetText(below + "Exporting", Translate("GIF sharing/Exporting") + ": 0%");
    SetChildActive(below + "Exporting", true);
    SetChildActive(below + "Uploading", false);
    SetChildActive(kShareBadge, true);
    SetPanelButtonsInteractable(false);
}

void UiManager::SetShareGifButtonProcessing() {
    std::string below = kBelowClip;
    SetChildActive(below + "Share Button", false);
    SetButtonInteractable(*this, below + "Share Button", false);
    SetChildActive(below + "Exporting", false);
    SetText(below + "Uploading", Translate("GIF sharing/Uploading"));
    SetChildActive(below + "Uploading", true);
}

// Final stage of sharing: the options button becomes usable and the player can leave the fight
// again.
void UiManager::SetShareOptionsButton() {
    std::string below = kBelowClip;
    for (const char* part : {"Share Button", "Exporting", "Uploading"}) SetChildActive(below + part, false);
    SetChildActive(below + "Share Options", true);
    SetButtonInteractable(*this, below + "Share Options", true);
    SetPanelButtonsInteractable(true);
}

void UiManager::ShareOptionsButtonPressed() {
    if (InputOpen() && GameManager::i) GameManager::i->ShareGifUrl();
}
