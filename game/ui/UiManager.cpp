/*
 * Turns slash paths into objects and named tween groups, plays those groups and runs what must
 * follow them. A request goes from Child to GetTweenDatas and on to TweenGroup; its end arrives
 * either as the group's own callback or as a delayed call timed from the group's steps. Both
 * routes lead to small completion helpers that hide a child, clear inTransition and then call the
 * caller's callback. Callbacks that touch the manager hold a handle and test it, since they may
 * fire after it is gone. Awake has to prepare the groups before any of this is used.
 */
#include "game/ui/UiManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/TweenGroup.h"

using engine::Object;
using engine::Tweens;

engine::Handle<UiManager> UiManager::i;

namespace {
constexpr const char* kLog = "UiManager";
// Timers on this clock do not follow the game's time scale, so screens are still hidden on time
// while gameplay is slowed or paused.
constexpr engine::DelayedCallDef kUnscaled{.clock = engine::TweenClock::Unscaled};
}  // namespace

// The strings are the keys used in authored data, so renaming a member is harmless but changing a
// string cuts off the data that uses it. Runtime state such as viewingArenaIndex is left out on
// purpose of the list: it is set by code and not authored.
void UiManager::Fields(engine::FieldList<UiManager>& f) {
    using U = UiManager;
    f("confetti", &U::confetti)("winFlash", &U::winFlash)("winFlashAmount", &U::winFlashAmount)(
        "winFlashDuration", &U::winFlashDuration)("levelsBottomPanelTracker", &U::levelsBottomPanelTracker)(
        "levelsBottomPanelPrev", &U::levelsBottomPanelPrev)("levelsBottomPanelNext", &U::levelsBottomPanelNext)(
        "customizationBottomPanelTracker", &U::customizationBottomPanelTracker)(
        "customizationBottomPanelPrev", &U::customizationBottomPanelPrev)(
        "customizationBottomPanelNext", &U::customizationBottomPanelNext)("goldTweenTime", &U::goldTweenTime)(
        "xpTweenTime", &U::xpTweenTime)("goldPerStar", &U::goldPerStar)("customizationPrefab", &U::customizationPrefab)(
        "backgroundText2Prefab", &U::backgroundText2Prefab)("tipsTextPrefab", &U::tipsTextPrefab)(
        "backgroundTextCamera", &U::backgroundTextCamera)("backgroundTextDurationMulti", &U::backgroundTextDurationMulti)(
        "backgroundTextBonusColor", &U::backgroundTextBonusColor)("backgroundTextSlowmoColor", &U::backgroundTextSlowmoColor)(
        "backgroundTextTeamFightColor", &U::backgroundTextTeamFightColor)(
        "backgroundTextMidBossColor", &U::backgroundTextMidBossColor)("backgroundTextBossColor", &U::backgroundTextBossColor)(
        "backgroundTextDefaultColor", &U::backgroundTextDefaultColor)("goldDisplayColor", &U::goldDisplayColor)(
        "customizeControls1p", &U::customizeControls1p)("customizeControls2p", &U::customizeControls2p);
}

// Makes handlers callable by name from bindings. The string is what a binding refers to, so it has
// to stay the same even if the method behind it is renamed.
void UiManager::Methods(engine::MethodList<UiManager>& m) {
    using U = UiManager;
    m("PauseButtonPressed", &U::PauseButtonPressed)("EquipButtonPressed", &U::EquipButtonPressed)(
        "PauseMenuApplyEquipPressed", &U::PauseMenuApplyEquipPressed)(
        "PauseMenuResumeButtonPressed", &U::PauseMenuResumeButtonPressed)(
        "PauseMenuHomeButtonPressed", &U::PauseMenuHomeButtonPressed)("FinishLevelEndXpGain", &U::FinishLevelEndXpGain)(
        "UiButtonPressSound", &U::UiButtonPressSound);
    // Title screen.
    m("OnePlayerPressed", &U::OnePlayerPressed)("LevelsButtonPressed", &U::LevelsButtonPressed)(
        "TwoPlayerPressed", &U::TwoPlayerPressed)("CompPlayPressed", &U::CompPlayPressed)(
        "MainMenuTabPressed", &U::MainMenuTabPressed)("SettingsButtonPressed", &U::SettingsButtonPressed)(
        "SettingsBackButtonPressed", &U::SettingsBackButtonPressed)(
        "CustomizeControls1pButtonPressed", &U::CustomizeControls1pButtonPressed)(
        "CustomizeControls2pButtonPressed", &U::CustomizeControls2pButtonPressed)(
        "DojoHomeButtonPressed", &U::DojoHomeButtonPressed)("HowToPlayBackButtonPressed", &U::HowToPlayBackButtonPressed)(
        "HowToPlayTakeOverButtonPressed", &U::HowToPlayTakeOverButtonPressed)(
        "MainMenuVSSettingsFightButtonPressed", &U::MainMenuVSSettingsFightButtonPressed);
    // Control layout screens.
    m("CustomizeControls2pResetPressed", &U::CustomizeControls2pResetPressed)(
        "CustomizeControls2pBackButtonPressed", &U::CustomizeControls2pBackButtonPressed)(
        "CustomizeControls1pBackButtonPressed", &U::CustomizeControls1pBackButtonPressed);
    // Versus set-up.
    m("VSSettingsToggleOption", &U::VSSettingsToggleOption)("VSSettingsFightButtonPressed", &U::VSSettingsFightButtonPressed)(
        "VSSettingsBackButtonPressed", &U::VSSettingsBackButtonPressed);
    // Level select: the arrows page by one arena unless their binding gives a shift.
    auto shiftOr = [](const engine::BindingArg& a, int fallback) {
        // Only an absent argument takes the fallback; an explicit 0 is passed on as 0.
        return std::holds_alternative<std::monostate>(a.value) ? fallback : a.AsInt();
    };
    m("LevelsLevelButtonPressed", &U::LevelsLevelButtonPressed)("LevelsBackButtonPressed", &U::LevelsBackButtonPressed)(
        "OnLevelsOut", &U::OnLevelsOut)("DojoLevelsButtonPressed", &U::DojoLevelsButtonPressed);
    // Default arguments are lost when a method is taken by pointer, so the two arrows need lambdas
    // to supply 1 and -1 themselves.
    m.Add("LevelsNextButtonPressed", [shiftOr](U& u, const engine::BindingArg& a) { u.LevelsNextButtonPressed(shiftOr(a, 1)); });
    m.Add("LevelsPrevButtonPressed", [shiftOr](U& u, const engine::BindingArg& a) { u.LevelsPrevButtonPressed(shiftOr(a, -1)); });
    // Leaving a fight result.
    m("LevelEndNextLevelButtonPressed", &U::LevelEndNextLevelButtonPressed)(
        "FightWonHomeButtonPressed", &U::FightWonHomeButtonPressed)("PlayAgainButtonPressed", &U::PlayAgainButtonPressed)(
        "PlayAgainRandomButtonPressed", &U::PlayAgainRandomButtonPressed)(
        "ReviveNoThanksButtonPressed", &U::ReviveNoThanksButtonPressed)(
        "ReviveReviveButtonPressed", &U::ReviveReviveButtonPressed)("ReviveCoinsButtonPressed", &U::ReviveCoinsButtonPressed)(
        "LevelEndCoinDoublerButtonPressed", &U::LevelEndCoinDoublerButtonPressed)(
        "ShareGifButtonPressed", &U::ShareGifButtonPressed)("ShareOptionsButtonPressed", &U::ShareOptionsButtonPressed);
}

// Every group is set up here, hidden screens included, so that back-references, captured values
// and start values exist before any screen is first shown.
void UiManager::Awake() {
    // An object that fails to claim the singleton stops here: its groups are not initialised and
    // its screens are not hidden.
    if (!ClaimSingleton(i, this, KeepOnLoad::Always)) return;
    for (TweenGroup* group : object().GetComponentsInChildren<TweenGroup>(true)) {
        group->Init();
        group->SetAssumedStarts();
    }
    // Comes after the loop, so the groups are prepared while the screens still have their authored
    // state. Only direct children are switched off; a nested object such as "Level End/Alert" gets
    // no call here and needs its own SetChildActive.
    for (Object* screen : object().children()) screen->SetActive(false);
}

void UiManager::Start() {
    // A missing object or one without a RectTransform gives 0 and no log entry, so a renamed path
    // shows up only as a wrong resting position.
    auto anchoredY = [this](std::string_view path) {
        Object* o = Child(path);
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->anchoredPosition.y : 0.f;
    };
    initialWinTextPositionY = anchoredY("Winner/Text");
    initialScorePositionY = anchoredY("Gameplay Hud/Player 1/Points Base/1");
}

Object* UiManager::Child(std::string_view path) const {
    // The empty path means the root itself, which lets a group be addressed on the manager's own
    // object. Other paths may give null, and callers have to test for it.
    if (path.empty()) return &object();
    return object().FindChild(path);
}

// A wrong path is logged and skipped, so the rest of the transition, including the clearing of the
// gate, still goes ahead.
void UiManager::SetChildActive(std::string_view childName, bool newActiveState) {
    if (Object* o = Child(childName)) o->SetActive(newActiveState);
    else engine::LogError(kLog, "no UI object '", childName, "'");
}

// A null holder is passed straight on, so a missing holder and a missing group end in the same log
// line; check both parts of the path when it appears. The null result is also passed on by
// ProcessTweenGroup and counts as length 0 in GetTweenGroupDuration.
TweenGroup* UiManager::GetTweenDatas(std::string_view groupHolder, std::string_view groupName) const {
    TweenGroup* group = TweenGroup::GetTweenDatas(Child(groupHolder), groupName);
    if (!group) engine::LogError(kLog, "Not found: ", groupHolder, " > ", groupName);
    return group;
}

TweenGroup* UiManager::GetTweenDatas(Object* groupHolder, std::string_view groupName) const {
    TweenGroup* group = TweenGroup::GetTweenDatas(groupHolder, groupName);
    if (!group)
        engine::LogError(kLog, "Not found: ", groupHolder ? groupHolder->Path() : std::string("(none)"), " > ", groupName);
    return group;
}

void UiManager::ProcessTweenGroup(std::string_view groupHolder, std::string_view groupName, Callback onComplete,
                                  bool onCompleteIgnoreTimeScale) {
    TweenGroup::ProcessTweenGroup(GetTweenDatas(groupHolder, groupName), std::move(onComplete), onCompleteIgnoreTimeScale);
}

void UiManager::ProcessTweenGroup(Object* groupHolder, std::string_view groupName, Callback onComplete,
                                  bool onCompleteIgnoreTimeScale) {
    TweenGroup::ProcessTweenGroup(GetTweenDatas(groupHolder, groupName), std::move(onComplete), onCompleteIgnoreTimeScale);
}

// Steps run side by side, so the longest end counts and not the sum: a step with delay 0.2 and
// duration 0.3 beside one with delay 0 and duration 0.4 gives 0.5.
float UiManager::GetTweenGroupDuration(const TweenGroup* tweenGroup) {
    float longest = 0;
    if (tweenGroup)
        for (const TweenData& step : tweenGroup->tweenDatas) longest = std::max(longest, step.Delay() + step.Duration());
    return longest;
}

float UiManager::GetTweenGroupDuration(std::string_view groupHolder, std::string_view groupName) const {
    return GetTweenGroupDuration(GetTweenDatas(groupHolder, groupName));
}

// Starts all rows at once. With rows of 0.3 and 0.5 seconds, the first row's child is hidden at
// 0.3, and the gate and onComplete follow at 0.5. An empty table still schedules both, with a
// delay of 0. onCompleteIgnoreTimeScale affects only those two final calls; the rows and their
// hiding always ignore the time scale.
void UiManager::ProcessTweenGroups(const GroupTable& groupsData, bool setInTransitionFalseOnFinish, Callback onComplete,
                                   bool onCompleteIgnoreTimeScale) {
    float longest = 0;
    for (const GroupRow& row : groupsData) {
        TweenGroup* group = GetTweenDatas(row.holder, row.group);
        float d = GetTweenGroupDuration(group);
        TweenGroup::ProcessTweenGroup(group, {}, true);
        if (!row.hideChild.empty())
            Tweens().DelayedCall(d, [me = self(), child = row.hideChild] {
                if (me) me->SetChildActive(child, false);
            }, kUnscaled);
        longest = std::max(longest, d);
    }
    engine::DelayedCallDef def{.clock = onCompleteIgnoreTimeScale ? engine::TweenClock::Unscaled : engine::TweenClock::Scaled};
    if (setInTransitionFalseOnFinish)
        Tweens().DelayedCall(longest, [me = self()] {
            if (me) me->inTransition = false;
        }, def);
    if (onComplete) Tweens().DelayedCall(longest, std::move(onComplete), def);
}

// Stops only the tweens held by the steps. Delayed calls made by AfterGroupDuration or
// ProcessTweenGroups keep no link to the group and still fire, so a hide that is already scheduled
// will happen.
void UiManager::KillTweenGroupTweens(std::string_view groupHolder, std::string_view groupName) {
    if (TweenGroup* group = GetTweenDatas(groupHolder, groupName))
        for (TweenData& step : group->tweenDatas) step.tween.Kill(false);
}

void UiManager::OnFinishTasks(std::string_view child, bool active) { SetChildActive(child, active); }
void UiManager::OnFinishTasks(bool value) { inTransition = value; }
void UiManager::OnFinishTasks(std::string_view child, bool active, bool value) {
    SetChildActive(child, active);
    inTransition = value;
}
void UiManager::OnFinishTasks(bool value, const Callback& onFinish) {
    inTransition = value;
    if (onFinish) onFinish();
}
void UiManager::OnFinishTasks(std::string_view child, bool active, bool value, const Callback& onFinish) {
    SetChildActive(child, active);
    // Has to come before onFinish: if the callback starts another transition, that one sets
    // inTransition to true, and writing the old value afterwards would open the gate in the middle
    // of it.
    inTransition = value;
    if (onFinish) onFinish();
}

// A missing game manager, row or option counts as off. The lookups use find, so asking about an
// unknown key adds nothing to the saved settings.
bool UiManager::IsVSSettingsToggleButtonOn(const std::string& rowKey, const std::string& optionKey) const {
    const GameManager* game = GameManager::i.Get();
    if (!game) return false;
    auto row = game->vSSettings.find(rowKey);
    if (row == game->vSSettings.end()) return false;
    auto option = row->second.find(optionKey);
    return option != row->second.end() && option->second;
}

// The tutorial state is tested first and wins over the mode. Two-player mode alone is not enough
// for the two-player controls: the "human" option of the "opponent" row must be on too, otherwise
// the one-player layout is used.
std::string UiManager::GetControlsGroupName() const {
    const GameManager* game = GameManager::i.Get();
    if (!game) return "One Player Controls";
    if (game->currentState == GameManager::GameStates::Tutorial) return "One Player Controls Tutorial";
    if (game->currentGameMode == GameManager::GameMode::TwoPlayer && IsVSSettingsToggleButtonOn("opponent", "human"))
        return "Two Player Controls";
    return "One Player Controls";
}

// Sets the alpha at once and fades it to 0, so values of 0.6 and 0.15 start at 60 percent and are
// gone after 0.15 seconds, whatever the time scale. The canvas group is required because the fade
// runs on it; without an image the flash still plays but flashColor has no effect.
void UiManager::DoFlash(engine::Color flashColor, float flashAmount, float flashDuration) {
    Object* flash = Child("Flash");
    auto* group = flash ? flash->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        engine::LogError(kLog, "\"Flash\" needs a canvas group");
        return;
    }
    flash->SetActive(true);
    if (auto* image = flash->GetComponent<engine::Image>()) image->color = flashColor;
    group->alpha = flashAmount;
    engine::TweenAlpha(group, 0, {.duration = flashDuration, .clock = engine::TweenClock::Unscaled,
                                  .onComplete = [me = self()] {
                                      // Switches the object off after the fade, so that no
                                      // invisible full-screen object stays active over the UI.
                                      if (me) me->SetChildActive("Flash", false);
                                  }});
}

// Wraps a callback so that the gate opens just before it runs. An empty onFinish gives a
// completion that only opens the gate. If the manager no longer exists, onFinish is still called,
// so callers must not assume that it does.
UiManager::Callback UiManager::ClearGateThen(Callback onFinish) {
    return [me = self(), onFinish = std::move(onFinish)] {
        if (me) me->inTransition = false;
        if (onFinish) onFinish();
    };
}

const GameManagerDebug* UiManager::DebugSwitches() {
    return GameManager::i ? GameManager::i->GetComponent<GameManagerDebug>() : nullptr;
}

// Gives a level only when both debug flags are on and bonus levels exist; otherwise it returns
// nullopt and leaves nextBonusLevelIndex unchanged. The empty check also protects the clamp, whose
// upper bound would be -1.
std::optional<LevelData> UiManager::DebugNextBonusLevel(int bonusLevelIndex, int& nextBonusLevelIndex) {
    const GameManagerDebug* debug = DebugSwitches();
    const LevelsManager* levels = LevelsManager::i.Get();
    if (!debug || !debug->debugBonusLevel || !debug->debugMakeNextLevelBonusLevel || !levels || levels->bonusLevels.empty())
        return std::nullopt;
    int last = static_cast<int>(levels->bonusLevels.size()) - 1;
    // A saved index may be out of range for the current list. With three levels, 5 is clamped to
    // 2, level 2 is returned, and the next index 3 is wrapped in 0..2 to 0.
    int index = std::clamp(bonusLevelIndex, 0, last);
    nextBonusLevelIndex = Quor::Utils::WrapIntInRange(index + 1, 0, last);
    return levels->bonusLevels[index];
}

// Measures the group when called, so later changes to its steps do not move the timer. It does not
// play anything: callers start the group themselves, right before. A missing group is logged and
// gives a delay of 0, so the call is still made.
void UiManager::AfterGroupDuration(std::string_view holder, std::string_view group, Callback call) {
    Tweens().DelayedCall(GetTweenGroupDuration(holder, group), std::move(call), kUnscaled);
}
