// The hub's round cycle: a fight is a series of rounds on one built level.
//   RoundSetup (new fight: interstitial decision, HUD, scores 0) -> [interstitial] ->
//   PostAdRoundSetup: walk to spawn over moveToSpawnTime -> (per-frame step) Round ->
//   knock-out or bonus timer -> RoundEnd -> 0.75 of the knock-out slow time -> ScoreRound ->
//   the "1 Score" animation -> LastStageRoundEnd -> RoundSetup of the same fight, or FightWon.
// The walk, the round-end wait and the score wait run on game time (they stretch in the
// knock-out slow motion and stop while paused); screens run on unscaled time.
//
// A Comp fight ends like the others: when a side reaches the level's maximum score the
// gameplay screen leaves and FightWon follows (the two-player win screen).
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/MobileServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/seams/InfoManager.h"
#include "game/levels/LevelsManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteSettingsManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UiManager.h"

using namespace engine;
using UiActions = UiManager::UiActions;

namespace {
constexpr const char* kLog = "GameManager";
// With a slow time of 2 seconds, ScoreRound follows after 1.5 seconds on the scaled clock.
constexpr float kScoreAfterSlowTimeShare = 0.75f;  // of the knock-out slow motion
constexpr float kBonusLevelEndDelay = 1;           // unscaled seconds
constexpr const char* kScoreHolder = "Gameplay Hud/Player 1/Points Scored";

UiManager* Ui() { return UiManager::i.Get(); }

// Without a UiManager the action is dropped together with onFinish, so a step chained to the end
// of the screen does not follow either.
void DoUiAction(UiActions action, std::function<void()> onFinish = {}) {
    if (UiManager* ui = Ui()) ui->DoUiAction(action, std::move(onFinish));
    else LogError(kLog, "no UiManager: screen action ", static_cast<int>(action), " dropped");
}

// Needs the registry to exist, since the pointer is dereferenced at once.
LoadedLevelManager& Registry() { return *LoadedLevelManager::I(); }
bool IsBonusLevel() { return Registry().levelType == LoadedLevelManager::LevelType::bonus; }

/// Plays the tween group held by the arena text at `path`, when the level has one.
void PlayArenaText(const char* path) {
    Object* holder = World::Current().Find(path);
    if (!holder) return;
    if (auto* group = holder->GetComponent<TweenGroup>()) TweenGroup::Play(holder, group->groupName, {});
}

/// A round state re-entered from the pause menu only brings the gameplay screen back (its end
/// unpauses) and the banner; true when that was the case.
bool BackFromPause(GameManager& game) {
    // The states call this after clearing the request and before entering themselves, so a resume
    // repeats none of their work: FSM_RoundEnd, for instance, does not raise roundNumber a second
    // time.
    if (!game.gameplayPaused) return false;
    DoUiAction(UiActions::GameplayUiIn, [] {
        if (TimeManager::i) TimeManager::i->UnpauseGamePlay();
    });
    game.ShowBannerAds();
    return true;
}

/// The developer switch that records a GIF from the first round and wins the fight with it.
bool RecordAndWinFightFirstRound(const GameManagerDebug* debug) {
    return debug && debug->debugGif && debug->recordAndWinFightFirstRound && !Registry().levelData.noHud;
}

// Every mode other than OnePlayer is reported as two-player.
const char* GameModeParameter(GameManager::GameMode mode) {
    return mode == GameManager::GameMode::OnePlayer ? AnalyticsManager::ONE_PLAYER : AnalyticsManager::TWO_PLAYER;
}
}  // namespace

// --- Set-up -----------------------------------------------------------------------------------

void GameManager::FSM_RoundSetup() {
    StartPlaylistUnlessCurrent("Fight");
    ClearRequest();
    currentSubState = GameSubStates::None;
    if (BackFromPause(*this)) return;
    // Screen input stays off through the set-up and an interstitial, until PostAdRoundSetup turns
    // it on again.
    if (UiManager* ui = Ui()) ui->uiInputActive = false;
    roundReadyToStart = false;
    CurrentState(GameStates::RoundSetup);
    // Later rounds of the same fight keep the number that FSM_RoundEnd has raised.
    if (newFight) roundNumber = 1;
    showingAd = false;
    const GameManagerDebug* debug = DebugSwitches();
    bool debugAds = debug && debug->debugAds;
    if (debugAds && debug->debugInterstitialShowSettings)
        LogInfo(kLog, "interstitial gate: any ads ", AdManager::ShouldDisplayAnyAds(), ", interstitial ",
            (AdManager::i && AdManager::i->ShouldDisplayInterstitialAds()), ", played ", floatSettings["totalTimePlayed"], " s, since ad ",
            floatSettings["currentAdsTimeTimeout"], " s");
    // This block runs once per fight because it clears newFight itself. Later rounds skip it, keep
    // their scores and go straight to PostAdRoundSetup.
    if (newFight) {
        // The debug switch can replace only the check whether an interstitial is due; ads must
        // still be allowed at all. The final AdManager test is what permits the dereference at the
        // end of this method when showingAd is set.
        if (!(debugAds && debug->debugShowNoAds) &&
            ((AdManager::i && AdManager::i->ShouldDisplayInterstitialAds()) || (debugAds && debug->debugAlwaysShowAds)) &&
            AdManager::ShouldDisplayAnyAds() && AdManager::i)
            showingAd = true;
        newFight = false;
        matchTime = 0;
        // The previous fight's clip is kept until now because the win screen plays it.
        DisposeClip();
        AnalyticsManager::LogEvent(AnalyticsManager::FIGHT_START, AnalyticsManager::GAME_MODE, GameModeParameter(currentGameMode));
        DoUiAction(UiActions::GameplayUiIn);
        scores = {0, 0};
        // Cleared per fight, so a revive used in the last fight does not block the offer in this
        // one.
        hasRevived = isOfferingRevive = false;
        if (AdManager::i) AdManager::i->rewardShouldBeGiven = false;
        if (debug && debug->debugScore) {
            int max = Registry().MaxScore();
            // Starts a fight close to its end: with a maximum of 3 and a distance of 1 a team
            // begins at 2, while a distance of 5 is held at 0.
            scores = {std::max(0, max - debug->teamOneScoreFromMax), std::max(0, max - debug->teamTwoScoreFromMax)};
        }
        if (UiManager* ui = Ui()) {
            ui->ResetPointsScored();
            if (!Registry().levelData.noHud) ui->ResetGameplayHud();
        }
        if (IsBonusLevel()) {
            // A debug time of -1 means unset and leaves the normal bonus time in force.
            bool debugTime = debug && debug->debugBonusLevel && debug->debugBonusLevelTime != -1;
            bonusLevelTimer = debugTime ? debug->debugBonusLevelTime : initialBonusLevelTime;
            totalBonusLevelGoldGained = 0;
        }
        DoUiAction(UiActions::GameplayHudIn);
        PlayArenaText("Arena/Tips Text");
        PlayArenaText("Arena/Background Text 2");
    }
    if (showingAd) AdManager::i->ShowInterstitial();
    else PostAdRoundSetup();
}

void GameManager::PostAdRoundSetup() {
    bool saved = SaveTracking();
    // The saves are joined with &= and not &&, so each one runs even when an earlier one has
    // failed.
    saved &= SaveAdsTimeoutSettings();
    saved &= SaveReviewSettings();
    if (!saved) LogError(kLog, "a round set-up save failed");
    if (UiManager* ui = Ui()) ui->uiInputActive = true;
    SetupControllers();
    // The flag rises only when the walk to the spawn points is over; until then the round must not
    // begin.
    AfterMoveToSpawn([this] { roundReadyToStart = true; });
    ShowBannerAds();
    if (roundNumber == 1) {
        PlayArenaText("Arena/Tips Text");
        PlayArenaText("Arena/Background Text 2");
    }
}

void GameManager::ShowBannerAds() {
    if (currentGameMode != GameMode::TwoPlayer && AdManager::ShouldDisplayAnyAds() && AdManager::i) AdManager::i->ShowBannerAd();
}

bool GameManager::IsTeamTwoBots() const {
    // Outside two-player mode team two always counts as bots. In two-player mode the toggle
    // decides, and without a UiManager the answer is false.
    if (currentGameMode != GameMode::TwoPlayer) return true;
    UiManager* ui = Ui();
    return ui && ui->IsVSSettingsToggleButtonOn("opponent", "bots");
}

// --- Round ------------------------------------------------------------------------------------

void GameManager::FSM_Round() {
    bool recordAndWin = RecordAndWinFightFirstRound(DebugSwitches());
    // The score from which one more win ends the fight. With a maximum of 3 it is 2, so recording
    // starts once either side has 2; with a maximum of 1 it is 0 and the first round is recorded
    // already.
    int deciding = Registry().MaxScore() - 1;
    if (currentGameMode == GameMode::TwoPlayer && (scores[0] >= deciding || scores[1] >= deciding || recordAndWin)) {
        StartRecordingDecidingRound();
    }
    ClearRequest();
    currentSubState = GameSubStates::None;
    if (BackFromPause(*this)) return;
    CurrentState(GameStates::Round);
    ActivateControllers(false, IsTeamTwoBots());
    // The counterpart is DeactivateActiveArenaObjects in FSM_RoundEnd, so the arena pieces are
    // switched on for the length of a round.
    Registry().ActivateActiveArenaObjects();
}

// --- Round end and scoring --------------------------------------------------------------------

void GameManager::FSM_RoundEnd() {
    ClearRequest();
    currentSubState = GameSubStates::None;
    if (BackFromPause(*this)) return;
    CurrentState(GameStates::RoundEnd);
    ++roundNumber;
    DectivateControllers(false, IsTeamTwoBots());
    Registry().DeactivateActiveArenaObjects();
    // A bonus level has a single round and no scoring: once the gameplay screen has left, the
    // fight is over. The callback looks the GameManager up again because it runs later.
    if (IsBonusLevel()) {
        DoUiAction(UiActions::GameplayUiOut, [] {
            if (GameManager::i) GameManager::i->transitionTo = FSMTransitionTo::FightWon;
        });
        return;
    }
    // A total of 2 seconds and a multiplier of 0.5 give 1, so the score comes 0.75 seconds later.
    // Without a TimeManager the delay is 0.
    float slow = TimeManager::i ? TimeManager::i->TotalKnockoutSlowTime() * TimeManager::i->GlobalTimeScaleMulti() : 0;
    // ScoreRound uses the same handle for its own wait, so at most one step of the round's end is
    // pending through it.
    currentDelayedTween.Kill();
    currentDelayedTween = Tweens().DelayedCall(slow * kScoreAfterSlowTimeShare, [this] { ScoreRound(); },
                                               {.clock = TweenClock::Scaled, .owner = &object()});
}

void GameManager::ScoreRound() {
    // Recording stops here and not at the knock-out, so the clip also takes in the slow motion up
    // to this point.
    StopRecordingKeepClip();
    LoadedLevelManager& registry = Registry();
    // Both teams can be down at once, and then both score: 1 to 1 becomes 2 to 2. Each point goes
    // to the opponent of the team that is down.
    bool oneDown = registry.IsTeamKnocked(1), twoDown = registry.IsTeamKnocked(2);
    UiManager* ui = Ui();
    if (!registry.levelData.noHud) {
        if (twoDown) {
            ++scores[0];
            if (ui) ui->DoScore(1, scores[0]);
        }
        if (oneDown) {
            ++scores[1];
            if (ui) ui->DoScore(2, scores[1]);
        }
    }
    // The result is seen from team one: still standing is a win, both down is a double knock-out,
    // and only team one down is a loss.
    if (currentGameMode == GameMode::OnePlayer)
        AnalyticsManager::LogRoundResultsEvent(registry.levelNumber, roundNumber,
                                               !oneDown ? "win" : twoDown ? "double_ko" : "lose");
    // Waits for the length of the score animation so that the next step does not cut it short;
    // without a UiManager there is nothing to wait for.
    float scoreTime = ui ? ui->GetTweenGroupDuration(kScoreHolder, "1 Score") : 0;
    currentDelayedTween.Kill();
    currentDelayedTween = Tweens().DelayedCall(scoreTime, [this] { LastStageRoundEnd(); },
                                               {.clock = TweenClock::Scaled, .owner = &object()});
}

void GameManager::LastStageRoundEnd() {
    int max = Registry().MaxScore();
    // Another round follows only while both sides are below the maximum. With a maximum of 3, 2 to
    // 2 goes on and 3 to 2 ends the fight, as does 3 to 3 after a double knock-out.
    if (scores[0] < max && scores[1] < max && !RecordAndWinFightFirstRound(DebugSwitches())) {
        if (!gameplayPaused) transitionTo = FSMTransitionTo::RoundSetup;
        return;
    }
    // The request is written when the screen has left, so the win state does not open its own
    // screen over it.
    DoUiAction(UiActions::GameplayUiOut, [] {
        if (GameManager::i) GameManager::i->transitionTo = FSMTransitionTo::FightWon;
    });
}

// --- Fight won --------------------------------------------------------------------------------

bool GameManager::IsOfferingRevive() const {
    if (IsBonusLevel() || scores[0] == scores[1]) return false;
    // The right side is the number of round wins team one still lacks. With a maximum of 3 and a
    // threshold of 1, a score of 2 leaves 1 and passes, while a score of 1 leaves 2 and does not.
    return RemoteSettingsManager::Current().ReviveLoseByThreshold >= Registry().MaxScore() - scores[0] &&
           AdManager::i && AdManager::i->IsRewardedAdReady() && currentGameMode == GameMode::OnePlayer;
}

void GameManager::FSM_FightWon() {
    if (currentGameMode != GameMode::TwoPlayer && AdManager::i) AdManager::i->HideBannerAd();
    // After a revive this state is entered again for the same fight; the end event is then not
    // logged twice and no second revive is offered.
    if (!hasRevived) {
        if (!IsBonusLevel()) AnalyticsManager::LogEvent(AnalyticsManager::FIGHT_END, AnalyticsManager::GAME_MODE,
                                                         GameModeParameter(currentGameMode));
        isOfferingRevive = IsOfferingRevive();
    } else {
        isOfferingRevive = false;
    }
    ClearRequest();
    CurrentState(GameStates::FightEnd);
    UiManager* ui = Ui();
    if (ui) ui->SetFightWonText();
    // The end screen depends on the kind of fight, and its follow-up waits for the screen to be
    // in: the info queue for a bonus level, the recorded clip for a two-player fight, the stars
    // for a one-player win.
    if (IsBonusLevel()) {
        Tweens().DelayedCall(kBonusLevelEndDelay, [] {
            DoUiAction(UiActions::LevelEndIn, [] {
                if (InfoManager::i) InfoManager::i->ProcessQueue();
            });
        });
    } else if (currentGameMode != GameMode::OnePlayer) {
        DoUiAction(UiActions::FightWonIn, [] {
            if (GameManager::i) GameManager::i->PlayLatestClip();
        });
    } else if (scores[1] < scores[0]) {
        DoUiAction(UiActions::LevelEndIn, [] {
            if (UiManager::i) UiManager::i->DoStars();
        });
    } else {
        // A one-player loss or draw gets the same screen without stars.
        DoUiAction(UiActions::LevelEndIn);
    }
    // While a revive is on offer the fight may still go on, so the player is not asked for a store
    // review.
    if (isOfferingRevive) return;
    const GameManagerDebug* debug = DebugSwitches();
    if (debug && debug->debugReviewRequest && debug->debugShowNoReviewRequest) return;
    bool first = boolSettings["isFirstRequestNeeded"];
    float threshold = first ? RemoteSettingsManager::Current().ReviewTimeBeforeFirst
                            : RemoteSettingsManager::Current().ReviewTimeBetween;
    // The time must exceed the threshold: with 600, exactly 600 is not enough and 601 is.
    if (floatSettings["timePlayedSinceReviewRequest"] <= threshold) return;
    // Time and flag are reset and saved before the request goes out, so it counts as made even
    // when no MobileServices system is there. From then on ReviewTimeBetween sets the wait.
    floatSettings["timePlayedSinceReviewRequest"] = 0;
    boolSettings["isFirstRequestNeeded"] = false;
    SaveReviewSettings();
    if (auto* services = object().world().GetSystem<MobileServices>()) services->RequestStoreReview();
}
