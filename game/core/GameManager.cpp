/*
 * Drives the game by request: code here writes the wanted state into transitionTo, the flow graph
 * enters it, and the handler it calls clears the request, records the state and starts the screen
 * and round. InitGame spreads start-up over several frames, and Update does nothing until it has
 * finished. Update then advances the play timers and watches for knockouts or a spent bonus timer.
 * The demonstration rounds share one pattern: deactivate both teams, reset them and send them to
 * their spawns, then activate them through a single delayed call that the stop methods can kill.
 */
#include "game/core/GameManager.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/graph/FlowGraphOwner.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/MobileServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/PreGameUiManager.h"
#include "game/core/Singleton.h"
#include "game/core/TimeManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/HowToPlay.h"
#include "game/seams/InfoManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/UiManager.h"

using namespace engine;
using UiActions = UiManager::UiActions;

namespace {
constexpr const char* kLog = "GameManager";
constexpr float kBootFadeOutDelay = 1;        // unscaled seconds after the first build
constexpr float kTransitionOutDelay = 0.25f;  // unscaled seconds after a normal build
constexpr float kAlertRepeatSeconds = 5;      // unscaled
constexpr int kTweenCapacity = 300, kSequenceCapacity = 125;

// Without a UiManager the action is only logged and onFinish never runs, so a state request made
// inside onFinish is not made either.
void DoUiAction(UiActions action, std::function<void()> onFinish = {}) {
    if (UiManager* ui = UiManager::i.Get()) ui->DoUiAction(action, std::move(onFinish));
    else LogError(kLog, "no UiManager: screen action ", static_cast<int>(action), " dropped");
}

// Without a TimeManager the delay is 0, so the next menu round follows the knockout with no wait.
float TotalKnockoutSlowTime() { return TimeManager::i ? TimeManager::i->TotalKnockoutSlowTime() : 0; }

template <class F>
void ForEachLive(const std::vector<Handle<ControllerBase>>& team, F&& f) {
    // The callback must not add to or remove from the team's vector, since that would invalidate
    // this loop's iterators.
    for (const auto& h : team)
        if (ControllerBase* c = h.Get()) f(*c);
}
}  // namespace

Handle<GameManager> GameManager::i;
std::atomic<bool> GameManager::analyticsReady{false};

void GameManager::Fields(FieldList<GameManager>& f) {
    using G = GameManager;
    f("spawnPoint", &G::spawnPoint)("moveToSpawnTime", &G::moveToSpawnTime)("moveToSpawnEase", &G::moveToSpawnEase)(
        "defaultSettings", &G::defaultSettings)("initialPlaylistVolume", &G::initialPlaylistVolume)(
        "mainMenuLevel", &G::mainMenuLevel)("vsLevel", &G::vsLevel)("vsExclusiveOptions", &G::vsExclusiveOptions)(
        "dependantOptions", &G::dependantOptions)("customizationLevel", &G::customizationLevel)(
        "initialBonusLevelTime", &G::initialBonusLevelTime)("alert", &G::alert)("dojoLevelsAlert", &G::dojoLevelsAlert)(
        "teamOneOffenseKey", &G::teamOneOffenseKey)("teamOneDefenseKey", &G::teamOneDefenseKey)(
        "teamTwoOffenseKey", &G::teamTwoOffenseKey)("teamTwoDefenseKey", &G::teamTwoDefenseKey)(
        "particlesParent", &G::particlesParent)("clipPlayer", &G::clipPlayer)(
        "clipPlayerDefaultTex", &G::clipPlayerDefaultTex)("exportingText", &G::exportingText)(
        "uploadingText", &G::uploadingText)("pointMassGravity", &G::pointMassGravity);
    f("cloudsBoundry", &G::cloudsBoundry)("farCloudsVerticalRangeMin", &G::farCloudsVerticalRangeMin)(
        "farCloudsSpeed", &G::farCloudsSpeed)("midCloudsVerticalRangeMin", &G::midCloudsVerticalRangeMin)(
        "midCloudsSpeed", &G::midCloudsSpeed)("nearCloudsVerticalRangeMin", &G::nearCloudsVerticalRangeMin)(
        "nearCloudsSpeed", &G::nearCloudsSpeed);
}

void GameManager::Methods(MethodList<GameManager>& m) {
    using G = GameManager;
    // The flow graph reaches the handlers by these strings, so renaming a method must leave its
    // string as it is.
    m("FSM_GameStartEnter", &G::FSM_GameStartEnter)("FSM_TitleScreenEnter", &G::FSM_TitleScreenEnter)(
        "FSM_RoundSetup", &G::FSM_RoundSetup)("FSM_Round", &G::FSM_Round)("FSM_RoundEnd", &G::FSM_RoundEnd)(
        "FSM_FightWon", &G::FSM_FightWon)("FSM_Pause", &G::FSM_Pause)("FSM_Settings", &G::FSM_Settings)(
        "FSM_HowToPlay", &G::FSM_HowToPlay)("FSM_CustomizeControls1pIn", &G::FSM_CustomizeControls1pIn)(
        "FSM_CustomizeControls2pIn", &G::FSM_CustomizeControls2pIn)("FSM_Levels", &G::FSM_Levels)(
        "FSM_Practise", &G::FSM_Practise)("FSM_Tutorial", &G::FSM_Tutorial)("FSM_VSSettings", &G::FSM_VSSettings)(
        "FSM_Customization", &G::FSM_Customization);
}

GameManager* GameManager::NullProofI() { return FindSingleton(i, "GameManager"); }

const GameManagerDebug* GameManager::DebugSwitches() const { return GetComponent<GameManagerDebug>(); }

// --- Start-up ---------------------------------------------------------------------------------

void GameManager::Awake() {
    // A second instance fails the claim and leaves here, so settings are loaded and the first
    // level is built by one instance only.
    if (!ClaimSingleton(i, this, KeepOnLoad::Always)) return;
    object().world().StartRoutine(&object(), InitGame());
}

void GameManager::Start() {
    // Repeats the ownership test of Awake: an instance that lost the claim must not start a second
    // flow graph.
    if (i.Get() != this) return;
    if (auto* flow = GetComponent<FlowGraphOwner>()) flow->StartGraph();
    else LogError(kLog, "no FlowGraphOwner on ", object().Path(), ": no game state will be entered");
}

// The order matters: settings are loaded before the developer switches override them, and before
// BuildFirstLevel reads firstTimeUser to choose between tutorial and menu.
Routine GameManager::InitGame() {
    co_await WaitFrames{1};
    InitializeMobileServices();
    LoadSettings();
    co_await WaitFrames{1};
    if (const GameManagerDebug* debug = DebugSwitches()) {
        // A debugStartGold of -1 keeps the saved gold. Another value, say 500, replaces it and is
        // saved at once, so it outlasts this run.
        if (debug->debugGold && debug->debugStartGold != -1) {
            floatSettings["gold"] = debug->debugStartGold;
            SaveGold();
        }
        if (debug->debugAlerts && debug->debugResetAlertSaveOnStart) {
            ResetFirstTimerSettings();
            ResetAlertSettings();
        }
    }
    // Makes unscaled time the default clock. Delayed calls that must follow slow motion therefore
    // name TweenClock::Scaled themselves, as the round set-ups do.
    Tweens().Configure({kTweenCapacity, kSequenceCapacity, TweenClock::Unscaled});
    co_await WaitFrames{1};
    BuildFirstLevel();
    // Set last, because Update returns early until then. It is also set when BuildFirstLevel gave
    // up with a logged error.
    gameInited = true;
}

void GameManager::InitializeMobileServices() {
    const GameManagerDebug* debug = DebugSwitches();
    if (debug && debug->debugTestServicesInitialize) return;
    // The check is needed because this runs at start-up and again on each entry of the title
    // screen.
    if (auto* services = object().world().GetSystem<MobileServices>(); services && !services->IsInitialized())
        services->Initialize();
}

void GameManager::BuildFirstLevel() {
    const GameManagerDebug* debug = DebugSwitches();
    // With a developer start level nothing is built here. The controllers already in the scene are
    // made ready and the boot screen fades; DeveloperStart builds the chosen level once the title
    // screen is entered.
    if (debug && debug->debugLevel && debug->startLevel) {
        DebugInitControllers();
        if (PreGameUiManager::i)
            Tweens().DelayedCall(kBootFadeOutDelay, [] {
                // Looked up again when the call fires, since the manager may have gone during the
                // delay.
                if (PreGameUiManager::i) PreGameUiManager::i->DoFadeOut();
            });
        return;
    }
    LevelsManager* levels = LevelsManager::i.Get();
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!levels || !registry) {
        LogError(kLog, "no LevelsManager or LoadedLevelManager in the scene: the first level is not built");
        return;
    }
    const auto& arenas = levels->WorldData(0).arenas;
    bool firstTime = floatSettings["firstTimeUser"] == 0;
    size_t arenaIndex = firstTime ? 0 : 1;  // the main menu fights in arena 1, the tutorial in arena 0
    // The index must exist before it is used below: with a single arena the tutorial (index 0) can
    // be built, but the menu (index 1) is refused.
    if (arenas.size() <= arenaIndex) {
        LogError(kLog, "world 0 has no arena ", arenaIndex, ": the first level is not built");
        return;
    }
    if (firstTime) {
        // Makes the registry agree with the level built next, the first one of arena 0.
        registry->arenaIndex = registry->levelIndex = registry->levelNumber = 0;
        LevelBuilder::BuildLevel(arenas[0], levels->GetLevelData(0), FSMTransitionTo::Tutorial,
                                 LevelBuilder::LevelBuildType::gameStart, false, false);
    } else {
        LevelBuilder::BuildLevel(arenas[1], MainMenuLevel(), FSMTransitionTo::TitleScreen,
                                 LevelBuilder::LevelBuildType::gameStart, false, false);
    }
}

// A normal build passes nextState on to the flow graph. A gameStart build only fades the boot
// screen out and leaves nextState unused, since FirstTransitionToTitleScreen makes the request
// when that fade ends.
void GameManager::BuildingLevelFinishedActions(LevelBuildTypes::LevelBuildType levelBuildType,
                                               FSMTransitionTo nextState) {
    switch (levelBuildType) {
        case LevelBuildTypes::LevelBuildType::gameStart:
            if (PreGameUiManager::i)
                Tweens().DelayedCall(kBootFadeOutDelay, [] {
                    if (PreGameUiManager::i) PreGameUiManager::i->DoFadeOut();
                });
            break;
        case LevelBuildTypes::LevelBuildType::normal:
            // Goes through TimeManager because it is the only writer of gameplayPaused; a level
            // left from the pause menu would otherwise hand its pause to the new one.
            if (gameplayPaused && TimeManager::i) TimeManager::i->UnpauseGamePlay();
            // Removes particles still alive from before the build, so they do not show in the new
            // level.
            for (ParticleSystem* particles : object().world().FindObjectsOfType<ParticleSystem>()) particles->Clear();
            Tweens().DelayedCall(
                kTransitionOutDelay,
                [nextState] {
                    // The state is requested only when the transition has finished, so its handler
                    // does not start while the screen is still covered. The hub is looked up again
                    // at that moment instead of being captured.
                    DoUiAction(UiActions::TransitionOut, [nextState] {
                        if (GameManager::i) GameManager::i->transitionTo = nextState;
                    });
                },
                {.owner = &object()});
            break;
        case LevelBuildTypes::LevelBuildType::editor: break;
    }
}

void GameManager::FirstTransitionToTitleScreen() {
    // Any value but 0 means the first start is over. The flag is set to 1 below, so a second call
    // takes this branch.
    if (floatSettings["firstTimeUser"] != 0) {
        transitionTo = FSMTransitionTo::TitleScreen;
        return;
    }
    floatSettings["firstTimeUser"] = 1;
    SaveTracking();
    // StopMenuFight kills the pending reset but does not touch this flag. Left true, it would make
    // the next title screen entry wait for a round that no longer comes.
    queuedToSetupNewMenuRound = false;
    StopMenuFight();
    currentGameMode = GameMode::OnePlayer;
    transitionTo = FSMTransitionTo::Tutorial;
}

// --- Per frame --------------------------------------------------------------------------------

void GameManager::Update() {
    if (!gameInited) return;
    // The first frame after a return to the app counts as 0 seconds. Otherwise ten minutes in the
    // background could add 600 to the play time and use up a bonus timer in one step.
    float dt = skipFrame ? 0 : Time::unscaledDeltaTime();
    skipFrame = false;
    floatSettings["totalTimePlayed"] += dt;
    floatSettings["timePlayedSinceReviewRequest"] += dt;
    if (!showingAd) floatSettings["currentAdsTimeTimeout"] += dt;
    StepRoundChecks(dt);
}

void GameManager::StepRoundChecks(float dt) {
    switch (currentState) {
        case GameStates::TitleScreen:
            // The knocked fighter stays down for many frames, so the queued flag is what keeps
            // each of them from scheduling another round.
            if (canResetMenuFight && !queuedToSetupNewMenuRound && IsSomeoneKnocked()) {
                queuedToSetupNewMenuRound = true;
                DectivateControllers(true, true);
                // Runs on game time so that it stretches with the knockout's slow motion: at half
                // speed, a delay of 1 second takes 2 real seconds.
                resetMenuRoundTween = Tweens().DelayedCall(
                    TotalKnockoutSlowTime(), [this] { SetupMainMenuRound(); },
                    {.clock = TweenClock::Scaled, .owner = &object()});
            }
            break;
        case GameStates::RoundSetup:
            matchTime += dt;
            // May be written on several frames in a row until the graph enters Round; repeating
            // the same request changes nothing.
            if (roundReadyToStart && !gameplayPaused) transitionTo = FSMTransitionTo::Round;
            break;
        case GameStates::RoundEnd: matchTime += dt; break;
        case GameStates::Round: {
            matchTime += dt;
            LoadedLevelManager* registry = LoadedLevelManager::I();
            // A bonus level ends by its timer alone; knockouts are tested only in the other
            // branch. The timer stands still while the game is paused.
            if (registry && registry->levelType == LoadedLevelManager::LevelType::bonus) {
                if (gameplayPaused) break;
                bonusLevelTimer -= dt;
                if (UiManager* ui = UiManager::i.Get()) ui->UpdateBonusLevelTime(bonusLevelTimer);
                // True as soon as the timer is below zero: 0.3 floors to 0 and play goes on, -0.1
                // floors to -1 and the round ends. Exactly 0 still counts as running.
                if (std::floor(bonusLevelTimer) < 0) transitionTo = FSMTransitionTo::RoundEnd;
            } else if (!gameplayPaused && IsSomeoneKnocked()) {
                transitionTo = FSMTransitionTo::RoundEnd;
            }
            break;
        }
        default: break;
    }
}

void GameManager::OnApplicationFocus(bool focused) {
    // Only the return matters. If the focus and pause callbacks both arrive before the next
    // Update, they still cost one skipped frame.
    if (focused) skipFrame = true;
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) skipFrame = true;
}

// --- Queries ----------------------------------------------------------------------------------

void GameManager::CurrentState(GameStates value) {
    // Must come before the assignment below. Entering the same state twice makes both fields
    // equal, and the older state is lost.
    previousCurrentState = currentState;
    currentState = value;
}

bool GameManager::IsAnyRoundState() const {
    return currentState == GameStates::RoundSetup || currentState == GameStates::Round ||
           currentState == GameStates::RoundEnd;
}

bool GameManager::IsEitherRoundSetupState() const {
    // The title screen counts because its menu fight is set up there without entering RoundSetup.
    return currentState == GameStates::TitleScreen || currentState == GameStates::RoundSetup;
}

HumanidController* GameManager::PlayerByTag(int index, const char* tag) {
    // The scene is searched only while the handle is empty, so later calls are cheap. The result
    // is null when no object carries the tag or the object has no HumanidController.
    if (!players[index])
        if (Object* o = object().world().FindWithTag(tag)) players[index] = o->GetComponent<HumanidController>();
    return players[index].Get();
}

HumanidController* GameManager::Player1() { return PlayerByTag(0, "Player1"); }
HumanidController* GameManager::Player2() { return PlayerByTag(1, "Player2"); }

Vec2 GameManager::Player1SpawnPoint() const {
    const GameManagerDebug* debug = DebugSwitches();
    if (debug && debug->debugSpawn && debug->usePlayer1TestSpawn) return debug->testPlayer1SpawnPoint;
    // Mirrored across x = 0: with a spawnPoint of (4, 1), player one starts at (-4, 1) and player
    // two at (4, 1).
    return {-spawnPoint.x, spawnPoint.y};
}

Vec2 GameManager::Player2SpawnPoint() const {
    const GameManagerDebug* debug = DebugSwitches();
    if (debug && debug->debugSpawn && debug->usePlayer2TestSpawn) return debug->testPlayer2SpawnPoint;
    return spawnPoint;
}

const LevelData& GameManager::MainMenuLevel() const {
    const GameManagerDebug* debug = DebugSwitches();
    // The result is a reference into the switches or into this object, so it must not be kept
    // beyond their lifetime.
    if (debug && debug->debugMenuLevel && debug->menuLevel) return *debug->menuLevel;
    return mainMenuLevel;
}

bool GameManager::IsSomeoneKnocked() const {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    // Without a loaded level nobody counts as knocked, so the checks in StepRoundChecks request
    // nothing.
    return registry && (registry->IsTeamKnocked(1) || registry->IsTeamKnocked(2));
}

// --- State handlers ---------------------------------------------------------------------------

void GameManager::EnterState(GameStates state) {
    // The request that led here is used up first; left in place, it would still be pending for the
    // graph. A handler may set a new one after this call.
    ClearRequest();
    CurrentState(state);
}

void GameManager::StartPlaylistUnlessCurrent(const char* playlist) {
    // The comparison lets the music run on between states that share a playlist, instead of
    // starting it over.
    if (auto* audio = object().world().GetSystem<AudioSystem>(); audio && audio->currentPlaylist() != playlist)
        audio->StartPlaylist(playlist);
}

// Does not go through EnterState, so a request already waiting in transitionTo survives.
void GameManager::FSM_GameStartEnter() { CurrentState(GameStates::GameStart); }

void GameManager::FSM_TitleScreenEnter() {
    EnterState(GameStates::TitleScreen);
    InitializeMobileServices();
    bool saved = SaveTracking();
    // The &= operator does not short-circuit, so the later saves run even when an earlier one has
    // failed.
    saved &= SaveAdsTimeoutSettings();
    saved &= SaveReviewSettings();
    if (!saved) LogError(kLog, "Error saving Tracking, AdsTimeout Settings and Review Settings");
    // Stricter than StartPlaylistUnlessCurrent: "Menu" is also started again when it is the
    // current playlist but has stopped playing.
    if (auto* audio = object().world().GetSystem<AudioSystem>();
        audio && (audio->currentPlaylist() != "Menu" || !audio->IsPlaylistPlaying()))
        audio->StartPlaylist("Menu");
    DisposeClip();
    const GameManagerDebug* debug = DebugSwitches();
    if (debug && debug->debugBonusLevel && debug->debugResetBonusLevelProgress) ResetBonusLevelSettingsAllModes();
    // The developer start replaces the menu: neither the menu fight nor the title screen is
    // started on this path.
    if (debug && debug->debugLevel && debug->startLevel) {
        DeveloperStart();
        return;
    }
    canResetMenuFight = true;
    // A queued reset will call SetupMainMenuRound itself, so starting one here as well would set
    // the round up twice.
    if (!queuedToSetupNewMenuRound) SetupMainMenuRound();
    DoUiAction(UiActions::TitleScreenIn, [this] { OnTitleScreenIn(); });
}

void GameManager::DeveloperStart() {
    // Both pointers are dereferenced unchecked: call this only after testing that the switches and
    // startLevel exist, as FSM_TitleScreenEnter does.
    const GameManagerDebug& debug = *DebugSwitches();
    const LevelData& level = *debug.startLevel;
    LoadedLevelManager* registry = LoadedLevelManager::I();
    FSMTransitionTo target = FSMTransitionTo::RoundSetup;
    // These three levels are recognised by their exact name and lead to their own states; every
    // other level goes to RoundSetup.
    if (level.name == "Dojo Moves" || level.name == "Dojo Tutorial" || level.name == "Dojo Practise") {
        currentGameMode = GameMode::OnePlayer;
        target = level.name == "Dojo Moves"      ? FSMTransitionTo::HowToPlay
                 : level.name == "Dojo Tutorial" ? FSMTransitionTo::Tutorial
                                                 : FSMTransitionTo::Practise;
    } else if (debug.startLevelMode != 0) {
        // A two-player start sets only the arena index. The one-player branch also sets the level
        // index and, when a LevelsManager exists, the level number derived from both.
        if (registry) registry->arenaIndex = debug.startArenaIndex;
        currentGameMode = GameMode::TwoPlayer;
    } else {
        currentGameMode = GameMode::OnePlayer;
        if (registry) {
            registry->arenaIndex = debug.startArenaIndex;
            registry->levelIndex = debug.startLevelIndex;
            if (LevelsManager::i)
                registry->levelNumber = LevelsManager::i->GetLevelNumberFromArenaAndLevelIndex(
                    debug.startGameModeIndex, debug.startArenaIndex, debug.startLevelIndex);
        }
        if (debug.resetLevelProgressUpUntillStartLevel) {
            // DebugSwitches returns a const pointer, so the component is fetched again for a call
            // that changes saved progress.
            GetComponent<GameManagerDebug>()->UnlockLevelProgressUpToForAllModes(debug.startArenaIndex,
                                                                                debug.startLevelIndex);
            if (debug.resetBonusLevelProgressAswell) ResetBonusLevelSettingsAllModes();
        }
    }
    // The lambda captures level by value. It runs when the transition ends, after this method has
    // returned, and so holds its own copy.
    DoUiAction(UiActions::TransitionIn, [this, level, target] { FinishBuildingLevel(level, target, false); });
}

void GameManager::OnTitleScreenIn() {
    if (ShouldShowShopAlert()) ShakeAlertRepeatedly(alert.Get(), viewShopAlertTween);
    if (ShouldShowDojoLevelsAlert()) ShakeAlertRepeatedly(dojoLevelsAlert.Get(), viewDojoLevelsAlertTween);
    if (InfoManager::i) InfoManager::i->CheckForTriggedModeUnlocks();
}

bool GameManager::ShouldShowShopAlert() {
    CustomizationManager* customization = CustomizationManager::I();
    // Shown until the shop has been viewed, and only when something is affordable: if the cheapest
    // item costs 120, 119 gold gives no badge and 120 does.
    return !boolSettings["hasViewedShop"] && customization &&
           floatSettings["gold"] >= customization->CheapestCustomizationItemCost;
}

bool GameManager::ShouldShowDojoLevelsAlert() { return !boolSettings["hasViewedDojoLevels"]; }

void GameManager::ShakeAlertRepeatedly(Object* badge, TweenHandle& repeating) {
    if (!badge) return;
    // The repeated call outlives this method, so it holds a handle and does nothing once the badge
    // is gone.
    auto shake = [badge = Handle<Object>(badge)] {
        if (badge)
            Tweens().ShakeRotation(badge.Get(), {.strength = {0, 0, 30}, .vibrato = 10, .randomness = 90, .fadeOut = true},
                                   {.duration = 2});
    };
    shake();
    // Ends the repeat left from an earlier title screen visit; without this, each return would add
    // another shaking loop to the same badge.
    repeating.Kill();
    // The first shake has just run, so shakes start at 0, 5, 10 seconds and so on. Each lasts 2
    // seconds, which leaves 3 seconds of rest.
    repeating = Tweens().DelayedCall(kAlertRepeatSeconds, shake, {.loops = -1, .clock = TweenClock::Unscaled, .owner = badge});
}

void GameManager::FSM_Pause() {
    ClearRequest();
    // Only the sub-state changes. currentState keeps the round state, so IsAnyRoundState gives the
    // same answer during a pause.
    currentSubState = GameSubStates::RoundPause;
    DoUiAction(UiActions::PauseMenuIn);
}

void GameManager::FSM_Settings() {
    EnterState(GameStates::Settings);
    DoUiAction(UiActions::SettingsIn);
}

void GameManager::FSM_HowToPlay() {
    EnterState(GameStates::HowToPlay);
    DoUiAction(UiActions::HowToPlayIn, [] {});
    StartPlaylistUnlessCurrent("Fight");
    // Starts as a demonstration: with isLetMeTry false both teams are run by the AI. The second
    // argument also resets the How To Play screen.
    SetupHowToPlayRound(false, true);
}

void GameManager::FSM_CustomizeControls1pIn() {
    // Does not call EnterState, so currentState still names the state from which the controls were
    // opened.
    ClearRequest();
    DoUiAction(UiActions::CustomizeControls1pIn);
}

void GameManager::FSM_CustomizeControls2pIn() {
    ClearRequest();
    DoUiAction(UiActions::CustomizeControls2pIn);
}

void GameManager::FSM_Levels() {
    EnterState(GameStates::Levels);
    DoUiAction(UiActions::LevelsIn);
}

void GameManager::FSM_Practise() {
    EnterState(GameStates::Practise);
    DoUiAction(UiActions::PractiseIn);
    StartPlaylistUnlessCurrent("Fight");
    SetupPractiseRound(false);
}

void GameManager::FSM_Tutorial() {
    EnterState(GameStates::Tutorial);
    DoUiAction(UiActions::TutorialIn);
    DoUiAction(UiActions::GameplayUiIn);
    StartPlaylistUnlessCurrent("Fight");
    SetupTutorialRound();
}

void GameManager::FSM_VSSettings() {
    EnterState(GameStates::VSSettings);
    DoUiAction(UiActions::VSSettingsIn);
}

void GameManager::FSM_Customization() {
    EnterState(GameStates::Customization);
    DoUiAction(UiActions::CustomizationIn);
    // The fighters are placed but never activated by this set-up, so they stand idle while being
    // customised.
    SetupCustomizationRound();
}

// --- Team operations --------------------------------------------------------------------------

void GameManager::SetupControllers() {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return;
    for (auto* team : {&registry->teamOneControllers, &registry->teamTwoControllers})
        ForEachLive(*team, [this](ControllerBase& c) {
            // The reset comes before the walk, so a fighter knocked out in the last round is
            // restored before it is sent to its spawn.
            c.ResetForSetupRound();
            c.MoveToSpawn(moveToSpawnTime);
        });
}

void GameManager::ActivateControllers(bool teamOneIsAi, bool teamTwoIsAi) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return;
    // The flag tells the fighters of a team whether the AI runs them; false leaves them to the
    // human side.
    ForEachLive(registry->teamOneControllers, [=](ControllerBase& c) { c.Activate(teamOneIsAi); });
    ForEachLive(registry->teamTwoControllers, [=](ControllerBase& c) { c.Activate(teamTwoIsAi); });
}

void GameManager::DectivateControllers(bool teamOneIsAi, bool teamTwoIsAi) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return;
    ForEachLive(registry->teamOneControllers, [=](ControllerBase& c) { c.Deactivate(teamOneIsAi); });
    ForEachLive(registry->teamTwoControllers, [=](ControllerBase& c) { c.Deactivate(teamTwoIsAi); });
}

void GameManager::DebugInitControllers() {
    // Searches the whole scene rather than the registry's teams, because on this path no level
    // build has run before it.
    for (ControllerBase* c : object().world().FindObjectsOfType<ControllerBase>()) {
        c->InitController();
        c->Deactivate(true);
        c->Activate(true);
    }
}

// --- Demonstration rounds ---------------------------------------------------------------------

void GameManager::AfterMoveToSpawn(std::function<void()> call) {
    // One pending activation at a time: a replaced one would still fire, and StopMenuFight
    // could no longer reach it.
    currentDelayedTween.Kill();
    // Uses the same duration as MoveToSpawn in SetupControllers, so fighters become active when
    // their walk is due to end. Changing one delay without the other would let them fight early or
    // stand waiting.
    currentDelayedTween = Tweens().DelayedCall(moveToSpawnTime, std::move(call),
                                               {.clock = TweenClock::Scaled, .owner = &object()});
}

void GameManager::SetupMainMenuRound() {
    // Cleared first, so that the next knockout can queue a round again.
    queuedToSetupNewMenuRound = false;
    DectivateControllers(true, true);
    SetupControllers();
    AfterMoveToSpawn([this] { StartMainMenuRound(); });
}

// The parameter has no effect here: both teams are always activated for the human side.
void GameManager::SetupPractiseRound(bool) {
    DectivateControllers(false, false);
    SetupControllers();
    AfterMoveToSpawn([this] { StartPractiseRound(); });
}

// The tutorial round is the practice round: both teams human-side, activated after the walk.
void GameManager::SetupTutorialRound() { SetupPractiseRound(false); }

void GameManager::SetupHowToPlayRound(bool isLetMeTry, bool reset) {
    // Each lookup may fail without harm to the round: if the screen or its component is missing,
    // only the reset is skipped.
    if (reset && UiManager::i)
        if (Object* screen = UiManager::i->object().FindChild("How To Play"))
            if (auto* howToPlay = screen->GetComponent<HowToPlay>()) howToPlay->Reset();
    // With isLetMeTry true the flags are (false, true), so the player has team one against the AI;
    // with false they are (true, true). StartHowToPlayRound repeats the same pair.
    DectivateControllers(!isLetMeTry, true);
    SetupControllers();
    AfterMoveToSpawn([this, isLetMeTry] { StartHowToPlayRound(isLetMeTry); });
}

void GameManager::StopHowToPlayRound(bool isLetMeTry) {
    // Killed first, because an activation still waiting for the walk to end would wake the
    // fighters after they were stopped.
    currentDelayedTween.Kill();
    DectivateControllers(!isLetMeTry, true);
}

void GameManager::StopMenuFight() {
    // Bars StepRoundChecks from queueing another round. The two kills below then remove what is
    // already pending: the activation after the walk and the reset after a knockout.
    canResetMenuFight = false;
    currentDelayedTween.Kill();
    resetMenuRoundTween.Kill();
    DectivateControllers(true, true);
}

void GameManager::SetupCustomizationRound() {
    DectivateControllers(false, false);
    SetupControllers();
}
