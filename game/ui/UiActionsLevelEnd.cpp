// The screen transitions of the one-player level end: the result, the star and gold chain, the
// revive offer and the coin doubler.
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/LoadedLevelManager.h"
#include "game/seams/InfoManager.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/ScreenPeers.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/UiManager.h"

using A = UiManager::UiActions;

namespace {
constexpr float kReviveCoinCost = 500;      // gold a revive by coins costs
constexpr float kReviveTimerStartDelay = 0.55f;  // seconds before the revive offer counts down

// False when no level is loaded, so callers fall through to the ordinary level end.
bool IsBonusLevel() {
    const LoadedLevelManager* level = LoadedLevelManager::I();
    return level && level->levelType == LoadedLevelManager::LevelType::bonus;
}

bool InTutorial() {
    const GameManager* game = GameManager::i.Get();
    return game && game->currentState == GameManager::GameStates::Tutorial;
}

void CheckCosmeticAlerts() {
    ScreenPeers::CheckForTriggedAlerts(ScreenPeers::AlertTriggerMetric::CheapestCosmetic);
}

int CurrentModeIndex() { return LevelsManager::i ? LevelsManager::i->currentModeIndex : 0; }
}  // namespace

// Looks the entry up with find, so reading never creates it; no game manager or no entry reads as
// 0.
float UiManager::Gold() const {
    const GameManager* game = GameManager::i.Get();
    if (!game) return 0;
    auto it = game->floatSettings.find("gold");
    return it == game->floatSettings.end() ? 0.f : it->second;
}

// A missing balance counts as 0, so adding 50 to it stores 50. The new balance is stored and saved
// before the cosmetic alerts are checked against it.
void UiManager::AddGold(float amount) {
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    game->floatSettings["gold"] = Gold() + amount;
    game->SaveGold();
    CheckCosmeticAlerts();
}

// Picks one of four endings, and the order of the tests matters: a bonus level comes first
// whatever the result, then a win or any tutorial, then a revive offer, and last a plain loss. A
// lost tutorial fight therefore still gets the win panel.
void UiManager::LevelEndIn(Callback onFinish) {
    inTransition = true;
    SetChildActive("Winner", true);
    bool won = DidPlayerOneWin();
    GroupRow controlsOut = ControlsOutRow();
    SetupLevelEnd(won);
    GameManager* game = GameManager::i.Get();
    // Capturing this is fine for the outer lambda, which is called only within this method. The
    // inner one fires later and so holds a handle.
    auto landBanner = [this] {
        AfterGroupDuration("Winner", "In", [me = self()] {
            if (me) me->FightWonTextLanded();
        });
    };
    if (IsBonusLevel()) {
        if (game) game->SaveGold();
        CheckCosmeticAlerts();
        SetChildActive("Level End", true);
        landBanner();
        SetupLevelModeLabel(CurrentModeIndex());
        ProcessTweenGroups({{"Winner", "In", ""}, {"Level End", "Bonus In", ""}, controlsOut}, true, std::move(onFinish));
        // The text is refreshed before the group that contains it, so the group is sized around
        // the new text.
        RefreshHorizontalSize("Level End/Bonus Panel/Gold Panel/Gold Group/Text");
        RefreshHorizontalSize("Level End/Bonus Panel/Gold Panel/Gold Group");
    } else if (won || InTutorial()) {
        AnalyticsManager::TrackLevelCompletionStats();
        SetChildActive("Level End", true);
        landBanner();
        // The gate stays set: the star award leads through actions 39 and 40 to 41, whose end clears it.
        ProcessTweenGroups({{"Winner", "In", ""}, {"Winner", "Up", ""}, {"Level End", "Win In", ""}, controlsOut}, false,
                           std::move(onFinish));
        // These rows run beside the table above and carry no callback, so onFinish is handed over
        // only once. The false keeps them from opening the gate early.
        if (InTutorial()) ProcessTweenGroups({{"Tutorial", "Out", ""}, {"Tutorial", "Demo Out", ""}}, false);
        else ProcessTweenGroups({{"Gameplay Hud/Player 1/", "Side", ""}, {"Gameplay Hud/Player 2/", "Side", ""}}, false);
    } else if (game && game->isOfferingRevive) {
        // Completion stats are not tracked on this route, because a revive can still continue the
        // fight. LevelEndLostButtonsIn tracks them when it brings in the lose panel.
        SetChildActive("Revive", true);
        // Exactly 500 gold is enough; with 499 both the coin option and its divider are hidden.
        bool canPay = Gold() >= kReviveCoinCost;
        SetChildActive("Revive/Grouper/Options/Coins", canPay);
        SetChildActive("Revive/Grouper/Options/Divider Vert", canPay);
        // Runs on unscaled time, so a changed time scale does not shift the start of the
        // countdown. If the manager has gone by then, nothing starts.
        engine::Tweens().DelayedCall(kReviveTimerStartDelay, [me = self()] {
            if (me) me->startReviveOfferTimer();
        }, {.clock = engine::TweenClock::Unscaled});
        ProcessTweenGroups({{"Winner", "In", ""}, {"Revive", "In", ""}, controlsOut}, true, std::move(onFinish));
    } else {
        AnalyticsManager::TrackLevelCompletionStats();
        SetChildActive("Level End", true);
        ProcessTweenGroups({{"Winner", "In", ""}, {"Level End", "Lose In", ""}, controlsOut}, true, std::move(onFinish));
    }
}

// The doubler button is enabled only when there is gold to give and its panel is showing. The win
// buttons come in either way, so the chain goes on even with no gold.
void UiManager::LevelEndGoldGain() {
    if (goldToGive > 0) {
        engine::Object* increase = Child("Level End/Win Panel/Gold Panel/Increase");
        if (increase && increase->activeSelf())
            if (engine::Object* button = Child("Level End/Win Panel/Gold Panel/Increase/Button"))
                if (auto* skrim = button->GetComponent<SkrimButton>()) skrim->SetInteractable(true);
        // The star gold was saved with the stars it pays for (DoStars); only the doubler offer
        // is opened here.
    }
    LevelEndWinButtonsIn();
}

void UiManager::LevelEndWinButtonsIn() {
    // Ends the chain that the win route of LevelEndIn began with the gate set. The gate is cleared
    // before the queue is processed, and the queue runs even if this manager no longer exists.
    auto then = [me = self()] {
        if (me) me->inTransition = false;
        if (InfoManager* info = InfoManager::i.Get()) info->ProcessQueue();
    };
    // After the last level a win shows the lose buttons with their text hidden, and plays "Lose
    // In" in place of the win buttons' group.
    if (ScreenPeers::IsLoadedLevelLastLevel()) {
        SetChildActive("Level End/Lose Buttons", true);
        SetChildActive("Level End/Lose Buttons/Text", false);
        ProcessTweenGroup("Level End", "Lose In", then);
    } else {
        SetChildActive("Level End/Win Buttons", true);
        SetupLevelModeLabel(CurrentModeIndex());
        ProcessTweenGroup("Level End", "Win Buttons In", then);
    }
}

void UiManager::DoRevive() {
    engine::LogInfo("UiManager", "Start: UiActions.DoRevive");
    // The reward flag is dropped before the fight is changed, so it is no longer set while the
    // revive plays.
    if (AdManager::i) AdManager::i->rewardShouldBeGiven = false;
    inTransition = true;
    if (GameManager* game = GameManager::i.Get()) {
        game->hasRevived = true;
        const LoadedLevelManager* level = LoadedLevelManager::I();
        // Puts the second score one point below the maximum, so the fight is not already decided
        // when it resumes: a maximum of 5 gives 4. Without a level the result is 0.
        game->scores[1] = (level ? level->MaxScore() : 1) - 1;
    }
    SetChildActive("Gameplay Ui", true);
    SetChildActive("One Player Controls", true);
    ProcessTweenGroups({{"Gameplay Hud/Player 2/Points Scored", "5 Revive", ""},
                        {"Winner", "Out", "Winner"},
                        {"Gameplay Ui", "In", ""},
                        {"One Player Controls", "In", ""}},
                       true, [] {
                           // The next round is requested only in the table's callback, after the
                           // banner has left and the controls are back. The game manager is looked
                           // up again then, as it may have changed or gone.
                           if (GameManager* game = GameManager::i.Get())
                               game->transitionTo = GameManager::FSMTransitionTo::RoundSetup;
                       });
    engine::LogInfo("UiManager", "End: UiActions.DoRevive");
}

// The multiplier is at least 2, so the doubler only ever adds gold.
void UiManager::DoCoinDoubler() {
    engine::LogInfo("UiManager", "Start: UiActions.DoCoinDoubler");
    GameManager* game = GameManager::i.Get();
    // Anything below 1 is raised to 1, which makes the added gold 0 and never negative.
    float multiplier = std::max(goldToGiveMultiplier, 1.f);
    if (game && IsBonusLevel()) {
        // Read before AddGold changes the balance, because the display needs the old amount and
        // the increase separately.
        float start = Gold();
        // The base amount is left out, so only the extra is added: 60 gained with a multiplier of
        // 2 adds 60, and the total display shows 120.
        float add = game->totalBonusLevelGoldGained * (multiplier - 1);
        AddGold(add);
        UpdateBonusHudGoldDisplay(start, add);
        UpdateBonusTotalGoldGainedDisplay(add + game->totalBonusLevelGoldGained);
    } else if (game) {
        float add = goldToGive * (multiplier - 1);
        AddGold(add);
        // goldToGive grows to the full amount for the display: 40 with a multiplier of 3 adds 80
        // and becomes 120.
        goldToGive += add;
        UpdateGoldToGiveDisplay();
    }
    // There is no tween to wait for, so the gate opens at once. This also runs without a game
    // manager, so the bottom buttons become usable again in any case.
    inTransition = false;
    SetLevelEndBottomButtonsInteractable(true);
    engine::LogInfo("UiManager", "End: UiActions.DoCoinDoubler");
}

bool UiManager::DoLevelEndAction(UiActions a, Callback& onFinish) {
    switch (a) {
    case A::LevelEndIn: LevelEndIn(std::move(onFinish)); return true;
    case A::LevelEndOut: {
        inTransition = true;
        GroupTable table;
        // A tutorial end leaves out the HUD teardown and uses "Win Out" whatever the score,
        // matching LevelEndIn, which shows the win panel for every tutorial that is not a bonus
        // level.
        if (InTutorial()) {
            table = {ControlsOutRow(), {"Level End", "Win Out", "Level End"}, {"Winner", "Out", "Winner"}};
        } else {
            AppendHudTeardown(table);
            table.push_back(ControlsOutRow());
            // The way out has to match the panel that LevelEndIn brought in, so the same win test
            // is made again.
            table.push_back({"Level End", DidPlayerOneWin() ? "Win Out" : "Lose Out", "Level End"});
            table.push_back({"Winner", "Out", "Winner"});
        }
        ProcessTweenGroups(table, true, std::move(onFinish));
        return true;
    }
    // There is no separate step for experience; both actions run the gold step.
    case A::LevelEndXpGain:
    case A::LevelEndGoldGain: LevelEndGoldGain(); return true;
    case A::LevelEndWinButtonsIn: LevelEndWinButtonsIn(); return true;
    case A::LevelEndLostButtonsIn:
        // Covers the loss whose stats LevelEndIn left untracked because it offered a revive.
        AnalyticsManager::TrackLevelCompletionStats();
        inTransition = true;
        SetChildActive("Level End", true);
        ProcessTweenGroup("Level End", "Lose In", ClearGateThen({}));
        return true;
    // Nothing to do here, since LevelEndIn itself opens the revive offer.
    case A::ReviveIn: return true;
    case A::ReviveOut:
        inTransition = true;
        // The handle is tested when the tween ends: with the manager gone its closing tasks are
        // skipped, but onFinish still runs.
        ProcessTweenGroup("Revive", "Out", [me = self(), onFinish = std::move(onFinish)] {
            if (me) me->OnFinishTasks("Revive", false, false, onFinish);
            else if (onFinish) onFinish();
        });
        return true;
    case A::DoRevive: DoRevive(); return true;
    case A::DoCoinDoubler: DoCoinDoubler(); return true;
    default: return false;
    }
}
