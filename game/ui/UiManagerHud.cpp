// The fight HUD (point slots, bonus gold and countdown), the gameplay bar and the pause menu.
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/services/AdManager.h"
#include "game/ui/AltTransform.h"
#include "game/ui/GameplayHud.h"
#include "game/ui/UiManager.h"

using engine::Object;
using GS = GameManager::GameStates;

namespace {
// Drives the fight HUD, the bonus gold and countdown texts, the gameplay bar and the pause menu by
// finding objects through their paths. Matches to fewer than five points hide leading point slots,
// and pointAdjuster carries that offset from the HUD setup to the scoring animation. Gold changes
// flash the group and count the number up with tweens. The pause handlers share
// showingEquipInPause, which decides what the pause menu shows, and pass their state requests as
// callbacks to the UI action that closes the current screen.
constexpr const char* kPointRows[] = {"Gameplay Hud/Player 1/Points Base", "Gameplay Hud/Player 1/Points Scored",
                                      "Gameplay Hud/Player 2/Points Base", "Gameplay Hud/Player 2/Points Scored"};
constexpr float kBonusHudGoldFlashTime = 2;  // seconds
constexpr float kNarrowBarWidth = 90, kWideBarWidth = 162;  // canvas units

engine::HorizontalLayoutGroup* RowLayout(const UiManager& ui, const char* row) {
    Object* o = ui.Child(row);
    return o ? o->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
}

void RequestState(GameManager::FSMTransitionTo to) {
    if (GameManager* game = GameManager::i.Get()) game->transitionTo = to;
}

// Rounds down, not towards zero: 12.9 gives "12", but -0.2 gives "-1".
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(std::floor(value))); }
}  // namespace

engine::Text* UiManager::TextAt(std::string_view path) const {
    Object* o = Child(path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

void UiManager::SetText(std::string_view path, const std::string& text) const {
    if (engine::Text* t = TextAt(path)) t->SetText(text);
    else engine::LogError("UiManager", "no text at '", path, "'");
}

void UiManager::RefreshHorizontalSize(std::string_view path) const {
    if (Object* o = Child(path)) engine::RebuildLayoutImmediate(*o);
}

// Runs on the unscaled clock, so the count keeps moving while game time is slowed or stopped. The
// tween holds the callback, so callers capture a self() handle and test it before use.
engine::TweenHandle UiManager::CountUp(float from, float to, std::function<void(float)> write) {
    auto value = std::make_shared<float>(from);
    return engine::Tweens().FromTo<float>(
        [value, write = std::move(write)](float v) {
            *value = v;
            write(v);
        },
        from, to, {.duration = goldTweenTime, .ease = engine::Ease::OutSine, .clock = engine::TweenClock::Unscaled});
}

void UiManager::SetupGameplayUi() {
    const GameManager* game = GameManager::i.Get();
    const LoadedLevelManager* level = LoadedLevelManager::I();
    // Without a game manager the state falls back to GameStart and onePlayer is false, which
    // selects the second layout below: pause button only, narrow bar.
    GS state = game ? game->currentState : GS::GameStart;
    bool bonus = level && level->levelType == LoadedLevelManager::LevelType::bonus;
    bool onePlayer = game && game->currentGameMode == GameManager::GameMode::OnePlayer;
    Object* pause = Child("Gameplay Ui/Panel/Pause Button");
    auto* alt = pause ? pause->GetComponent<AltTransform>() : nullptr;
    float width = kNarrowBarWidth;
    if (state == GS::Tutorial || state == GS::Practise || state == GS::HowToPlay || state == GS::Customization) {
        SetChildActive("Gameplay Ui/Panel/Pause Button", false);
        SetChildActive("Gameplay Ui/Panel/Equip Button", false);
        SetChildActive("Gameplay Ui/Panel/Home Button", true);
    } else if (!onePlayer || bonus) {
        SetChildActive("Gameplay Ui/Panel/Pause Button", true);
        // The pause button keeps its last position between calls, so both layouts that show it
        // must place it: alternate spot without the equip button, original spot beside it.
        if (alt) alt->MoveToAltRectPosition();
        SetChildActive("Gameplay Ui/Panel/Equip Button", false);
        SetChildActive("Gameplay Ui/Panel/Home Button", false);
    } else {
        SetChildActive("Gameplay Ui/Panel/Pause Button", true);
        if (alt) alt->MoveToOriginalRectPosition();
        SetChildActive("Gameplay Ui/Panel/Equip Button", true);
        SetChildActive("Gameplay Ui/Panel/Home Button", false);
        width = kWideBarWidth;
    }
    if (Object* panel = Child("Gameplay Ui/Panel"))
        if (auto* rect = panel->GetComponent<engine::RectTransform>())
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void UiManager::SetupGameplayHud() {
    if (Object* hud = Child("Gameplay Hud"))
        if (auto* colours = hud->GetComponent<GameplayHud>()) colours->ColorHud();
    const LoadedLevelManager* level = LoadedLevelManager::I();
    int maxScore = level ? level->MaxScore() : 5;
    // The number of leading slots to hide in each row: 1 for a match to 4, 2 for a match to 3,
    // otherwise 0.
    pointAdjuster = maxScore == 4 ? 1 : maxScore == 3 ? 2 : 0;
    // A full-length match leaves the rows untouched, so slots hidden for an earlier short match
    // stay hidden until ResetGameplayHud brings them back.
    if (pointAdjuster == 0) return;
    float spacing = pointAdjuster == 1 ? -50.f : -100.f;
    for (const char* row : kPointRows) {
        // Slots are named from 1, so a match to 3 hides "1" and "2" and starts at slot 3.
        for (int slot = 1; slot <= pointAdjuster; ++slot) SetChildActive(std::string(row) + "/" + std::to_string(slot), false);
        if (auto* layout = RowLayout(*this, row)) layout->SetSpacing(spacing);
    }
}

void UiManager::SetupBonusHud() {
    SetText("Bonus Hud/Top Group/Gold Group/Grouper/Text", WholeNumber(Gold()));
    UpdateBonusLevelTime(GameManager::i ? GameManager::i->bonusLevelTimer : 0);
}

void UiManager::UpdateBonusLevelTime(float time) {
    // Clamped before rounding down, as a timer slightly below zero would otherwise read "-1".
    SetText("Bonus Hud/Top Group/Timer Group/Grouper/Time Text", WholeNumber(std::max(0.f, time)));
}

// Makes the scored slots of both players transparent. Each row takes its first slot's colour with
// zero alpha and writes it to all its images, so differing tints within a row would be lost. A row
// whose first child has no image is skipped.
void UiManager::ResetPointsScored() {
    for (const char* row : {kPointRows[1], kPointRows[3]}) {
        Object* scored = Child(row);
        if (!scored) continue;
        auto slots = scored->children();
        auto* first = slots.empty() ? nullptr : slots.front()->GetComponent<engine::Image>();
        if (!first) continue;
        engine::Color c = first->color;
        c.a = 0;
        for (Object* slot : slots)
            if (auto* image = slot->GetComponent<engine::Image>()) image->color = c;
    }
}

void UiManager::ResetGameplayHud() {
    // Slots 1 and 2 are the only ones SetupGameplayHud ever hides.
    for (const char* row : kPointRows)
        for (const char* slot : {"/1", "/2"}) SetChildActive(std::string(row) + slot, true);
    // Player 2's base row is left out here because its slots also need their starting height back
    // and its layout group must be switched on again, which is done below.
    for (const char* row : {kPointRows[0], kPointRows[1], kPointRows[3]})
        if (auto* layout = RowLayout(*this, row)) layout->SetSpacing(0);
    for (int slot = 1; slot <= 5; ++slot)
        if (Object* o = Child(std::string(kPointRows[2]) + "/" + std::to_string(slot)))
            if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, initialScorePositionY});
    if (auto* layout = RowLayout(*this, kPointRows[2])) {
        layout->SetEnabled(true);
        layout->SetSpacing(0);
    }
}

// Picks the animation group by slot, not by score: in a match to 3 pointAdjuster is 2, so the
// first point plays "3 Score" and the third "5 Score". SetupGameplayHud must have run for the
// current level, or the offset is stale.
void UiManager::DoScore(int player, int point, Callback onComplete) {
    std::string holder = "Gameplay Hud/Player " + std::to_string(player) + "/Points Scored";
    std::string group = std::to_string(point + pointAdjuster) + " Score";
    // Either branch takes over onComplete, so the caller's follow-up is passed on even when the
    // HUD is kept out of screenshots.
    if (ScreenshotsWithoutHud()) AfterGroupDuration(holder, group, std::move(onComplete));
    else ProcessTweenGroup(holder, group, std::move(onComplete));
}

void UiManager::UniversalGoldDisplayUpdate(Object* goldGroup, float tweenTime, bool doSound, bool hasPlus) {
    if (!goldGroup) return;
    if (doSound)
        if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) {
            audio->Play("Coin Bag", 1);
            audio->Play("Pickup Gem", 0.25f);
        }
    std::vector<const char*> parts{"Text", "Icon"};
    if (hasPlus) parts.push_back("Plus");
    for (const char* part : parts) {
        Object* o = goldGroup->FindChild(part);
        auto* graphic = o ? o->GetComponent<engine::Graphic>() : nullptr;
        if (!graphic) continue;
        // White is set before the tween starts, so a repeated call flashes from full white again
        // instead of from a half-faded colour.
        graphic->color = engine::Color::White();
        engine::TweenColor(graphic, goldDisplayColor, {.duration = tweenTime, .clock = engine::TweenClock::Unscaled});
    }
}

void UiManager::UpdateBonusHudGoldDisplay(float goldStartAmount, float goldToAdd) {
    UniversalGoldDisplayUpdate(Child("Bonus Hud/Top Group/Gold Group/Grouper"), kBonusHudGoldFlashTime, false, false);
    // With 100 gold and 25 to add, the text counts from 100 to 125.
    CountUp(goldStartAmount, goldStartAmount + goldToAdd, [me = self()](float v) {
        if (me) me->OnBonusHudGoldUpdate(v);
    });
}

void UiManager::OnBonusHudGoldUpdate(float tweenedFloat) {
    SetText("Bonus Hud/Top Group/Gold Group/Grouper/Text", WholeNumber(tweenedFloat));
}

void UiManager::UpdateBonusTotalGoldGainedDisplay(float newValue) {
    // The flash lasts twice as long as the count, so the colour is still settling when the final
    // number appears.
    UniversalGoldDisplayUpdate(Child("Level End/Bonus Panel/Gold Panel/Gold Group"), 2 * goldTweenTime, true, true);
    // The stored total is the starting point, so this must be called before that total is raised
    // to newValue; otherwise there is nothing left to count.
    float from = GameManager::i ? GameManager::i->totalBonusLevelGoldGained : 0;
    CountUp(from, newValue, [me = self()](float v) {
        if (me) me->OnBonusTotalGoldGainedUpdate(v);
    });
}

void UiManager::OnBonusTotalGoldGainedUpdate(float tweenedFloat) {
    SetText("Level End/Bonus Panel/Gold Panel/Gold Group/Text", WholeNumber(tweenedFloat));
    // The text is rebuilt before its group because the group's layout depends on the text's new
    // width.
    RefreshHorizontalSize("Level End/Bonus Panel/Gold Panel/Gold Group/Text");
    RefreshHorizontalSize("Level End/Bonus Panel/Gold Panel/Gold Group");
}

void UiManager::SetupPauseMenu() {
    bool fightEnd = GameManager::i && GameManager::i->currentState == GS::FightEnd;
    SetChildActive("Pause Menu/Equip", showingEquipInPause);
    if (showingEquipInPause) SetupEquip();
    // Replay and play are never shown together: replay appears only when the equip panel was
    // opened after a fight ended, and play in every other case.
    SetChildActive("Pause Menu/Panel/Replay Button", showingEquipInPause && fightEnd);
    SetChildActive("Pause Menu/Panel/Play Button", !(showingEquipInPause && fightEnd));
}

void UiManager::PauseButtonPressed() {
    if (!InputOpen()) return;
    DoUiAction(UiActions::GameplayUiOut, [] { RequestState(GameManager::FSMTransitionTo::Pause); });
    if (TimeManager* time = TimeManager::i.Get()) time->PauseGamePlay();
}

void UiManager::EquipButtonPressed() {
    if (!InputOpen()) return;
    if (AdManager::i) AdManager::i->HideBannerAd();
    // Set before the action starts, since SetupPauseMenu reads it to decide whether to show the
    // equip panel.
    showingEquipInPause = true;
    bool fightEnd = GameManager::i && GameManager::i->currentState == GS::FightEnd;
    // After a fight the screen to close is the level end panel, not the gameplay bar.
    DoUiAction(fightEnd ? UiActions::LevelEndOut : UiActions::GameplayUiOut,
               [] { RequestState(GameManager::FSMTransitionTo::Pause); });
    if (TimeManager* time = TimeManager::i.Get()) time->PauseGamePlay();
}

void UiManager::PauseMenuApplyEquipPressed() {
    if (!InputOpen()) return;
    showingEquipInPause = false;
}

void UiManager::PauseMenuResumeButtonPressed() {
    if (!InputOpen()) return;
    showingEquipInPause = false;
    GS state = GameManager::i ? GameManager::i->currentState : GS::GameStart;
    // Round and RoundEnd resume as themselves; any other state, or no game manager, goes to
    // RoundSetup. The target is fixed here and copied into the callback, so a later state change
    // cannot alter it.
    auto target = state == GS::Round      ? GameManager::FSMTransitionTo::Round
                  : state == GS::RoundEnd ? GameManager::FSMTransitionTo::RoundEnd
                                          : GameManager::FSMTransitionTo::RoundSetup;
    DoUiAction(UiActions::PauseMenuOut, [target] { RequestState(target); });
}

void UiManager::PauseMenuHomeButtonPressed() {
    if (!InputOpen()) return;
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    if (AdManager::i) AdManager::i->HideBannerAd();
    showingEquipInPause = false;
    game->StopRecordingAndDisposeClip();
    // Stops the pending delayed step, which could otherwise fire while the main menu is being
    // built.
    game->currentDelayedTween.Kill();
    game->newFight = true;
    // Worked out before the level is replaced and captured by value, because the callback needs
    // the name of the group that belongs to the fight being left.
    std::string controls = GetControlsGroupName();
    if (LoadedLevelManager* level = LoadedLevelManager::I()) level->arenaIndex = 1;
    DoUiAction(UiActions::TransitionIn, [controls] {
        // Checked again because the manager may have gone by the time the callback runs.
        if (!GameManager::i) return;
        GameManager::i->BuildingLevel(GameManager::i->MainMenuLevel(),
                                      {"Tutorial", "Pause Menu", "Gameplay Hud", "Bonus Hud", controls}, false,
                                      GameManager::FSMTransitionTo::TitleScreen, false);
    });
}
