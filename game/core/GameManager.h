#pragma once
// The game hub: start-up over the frames after the game scene loads, the requested state
// `transitionTo` that the game-flow graph enters, the state handlers that graph calls, the
// per-frame step (play timers, round checks, the bonus timer), the title screen's attract
// fight and alert badges, the demonstration rounds, focus handling and the developer start.
// The saved store it owns is its base SavedStore. It sits on the scene object "GameManager".
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ease.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/SavedStore.h"
#include "game/core/SerializedDictionary.h"
#include "game/levels/LevelBuildTypes.h"
#include "game/levels/LevelRecords.h"

class HumanidController;
class GameManagerDebug;
namespace engine {
class GifClip;
class ScreenRecorder;
struct GifUploadParameters;
}  // namespace engine

class GameManager : public engine::Component, public SavedStore {
public:
    enum class FSMTransitionTo {
        None = 0, TitleScreen = 1, RoundSetup = 2, Round = 3, RoundEnd = 4, FightWon = 5, Pause = 6, Settings = 7,
        HowToPlay = 8, ControlCustomize1P = 9, ControlCustomize2P = 10, Levels = 12, Practise = 13, Tutorial = 14,
        VSSettings = 15, Customization = 16,
    };
    enum class GameStates {
        GameStart = 0, TitleScreen = 1, RoundSetup = 2, Round = 3, RoundEnd = 4, FightEnd = 5, Settings = 6,
        CustomizeControls1P = 7, CustomizeControls2P = 8, HowToPlay = 9, Levels = 10, Practise = 11, Tutorial = 12,
        VSSettings = 13, Customization = 14,
    };
    enum class GameSubStates { None = 0, RoundPause = 1 };
    enum class GameMode { OnePlayer = 0, TwoPlayer = 1, Comp = 2 };
    enum class Players { One = 0, Two = 1 };

    static engine::Handle<GameManager> i;
    /// Set once the analytics SDK reported its dependencies usable (from its continuation).
    static std::atomic<bool> analyticsReady;

    bool gameInited = false;
    GameStates currentState = GameStates::GameStart;
    GameStates previousCurrentState = GameStates::GameStart;
    GameSubStates currentSubState = GameSubStates::None;
    GameMode currentGameMode = GameMode::OnePlayer;
    std::array<engine::Handle<HumanidController>, 2> players;
    engine::Vec2 spawnPoint{0, 0};  // team two's; team one's is its mirror
    float moveToSpawnTime = 1;      // seconds of game time
    engine::Ease moveToSpawnEase = engine::Ease::Unset;
    bool gameplayPaused = false;    // written only by TimeManager
    bool roundReadyToStart = false;
    FSMTransitionTo transitionTo = FSMTransitionTo::None;
    bool newFight = true;
    std::array<int, 2> scores{0, 0};
    engine::TweenHandle currentDelayedTween;
    engine::TweenHandle resetMenuRoundTween;
    bool queuedToSetupNewMenuRound = false;
    bool canResetMenuFight = false;
    LevelData mainMenuLevel, vsLevel, customizationLevel;
    /// Versus options as "row_option": switching the key option on switches the value option off.
    StringStringDictionary vsExclusiveOptions;
    /// "masterRow_masterOption_n" -> "slaveRow_o1,o2,...": with the master option on, one of the
    /// listed options of the slave row must be on; n is the first marker drawing the lines.
    StringStringDictionary dependantOptions;
    float matchTime = 0;  // unscaled seconds of the current fight's rounds
    bool showingAd = false;
    int roundNumber = 0;
    bool skipFrame = false;
    float initialBonusLevelTime = 0, bonusLevelTimer = 0, totalBonusLevelGoldGained = 0;
    bool hasRevived = false;        // the player took a revive in this fight
    bool isOfferingRevive = false;  // the level-end screen offers one
    /// Desktop keys of the two teams' fight buttons, by input-system name.
    std::string teamOneOffenseKey, teamOneDefenseKey, teamTwoOffenseKey, teamTwoDefenseKey;
    engine::ObjectRef alert, dojoLevelsAlert;  // title-screen badges
    engine::ObjectRef particlesParent;         // parent of every spawned particle effect
    float pointMassGravity = -9.81f;           // m/s² along y on rope points, whatever their mass
    engine::TweenHandle viewShopAlertTween, viewDojoLevelsAlertTween;
    /// Clouds: they wrap past ±cloudsBoundry; per distance, the lowest height of a wrap and the speed.
    float cloudsBoundry = 12, farCloudsVerticalRangeMin = 3, farCloudsSpeed = 0.2f, midCloudsVerticalRangeMin = 2,
          midCloudsSpeed = 0.4f, nearCloudsVerticalRangeMin = 1, nearCloudsSpeed = 0.7f;
    /// The replay of a two-player fight's deciding round (GifShare.cpp).
    std::shared_ptr<engine::GifClip> latestClip;
    engine::ObjectRef clipPlayer;                // the win menu's ClipPlayer
    engine::SpriteRef clipPlayerDefaultTex;      // what it shows with no clip
    engine::ObjectRef exportingText, uploadingText;
    std::string latestClipUploadUrl;             // empty: none

    static void Fields(engine::FieldList<GameManager>& f);
    static void Methods(engine::MethodList<GameManager>& m);

    /// The hub, found on the scene object "GameManager" when `i` is empty.
    static GameManager* NullProofI();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // --- Queries ------------------------------------------------------------------------------
    FSMTransitionTo TransitionTo() const { return transitionTo; }
    void TransitionTo(FSMTransitionTo value) { transitionTo = value; }
    GameStates CurrentState() const { return currentState; }
    /// Moves the old state into previousCurrentState.
    void CurrentState(GameStates value);
    bool IsAnyRoundState() const;
    bool IsEitherRoundSetupState() const;
    HumanidController* Player1();
    HumanidController* Player2();
    static int PlayerIndex(const std::string& tag) { return tag == "Player1" ? 0 : 1; }
    engine::Vec2 Player1SpawnPoint() const;
    engine::Vec2 Player2SpawnPoint() const;
    const LevelData& MainMenuLevel() const;
    bool IsSomeoneKnocked() const;
    void IncrementMatchTime(float seconds) { matchTime += seconds; }

    // --- State handlers (entered by the game-flow graph) -------------------------------------
    void FSM_GameStartEnter();
    void FSM_TitleScreenEnter();
    void FSM_RoundSetup();
    void FSM_Round();
    void FSM_RoundEnd();
    void FSM_FightWon();
    void FSM_Pause();
    void FSM_Settings();
    void FSM_HowToPlay();
    void FSM_CustomizeControls1pIn();
    void FSM_CustomizeControls2pIn();
    void FSM_Levels();
    void FSM_Practise();
    void FSM_Tutorial();
    void FSM_VSSettings();
    void FSM_Customization();
    void OnTitleScreenIn();
    bool ShouldShowShopAlert();
    bool ShouldShowDojoLevelsAlert();

    // --- Round cycle (RoundCycle.cpp) -------------------------------------------------------
    /// The set-up of a round once no interstitial shows (called by the ad's end too).
    void PostAdRoundSetup();
    /// The banner, in one-player and Comp fights on devices that show ads.
    void ShowBannerAds();
    bool IsTeamTwoBots() const;
    void ScoreRound();
    void LastStageRoundEnd();
    /// A one-player fight that ended within the revive threshold of the maximum, with a rewarded ad loaded.
    bool IsOfferingRevive() const;

    // --- Replay capture and share (GifShare.cpp) ---------------------------------------------
    /// The World's screen recorder, or nullptr.
    engine::ScreenRecorder* recorder() const;
    /// Forgets the link, disposes the clip and shows the default picture; results of a running
    /// export or upload are dropped from now on.
    void DisposeClip();
    /// DisposeClip, then records until StopRecordingKeepClip.
    void StartRecordingDecidingRound();
    /// When recording: stops and keeps the clip as latestClip.
    void StopRecordingKeepClip();
    /// Stops a running recording without keeping it, then DisposeClip (leaving a fight).
    void StopRecordingAndDisposeClip();
    /// The win menu is in: latestClip plays on the clip player, from its start, looping.
    void PlayLatestClip();
    void ExportMyGif();
    void OnGifExportProgress(const std::shared_ptr<engine::GifClip>& clip, float progress);
    void OnGifExportCompleted(const std::shared_ptr<engine::GifClip>& clip, const std::string& path);
    void OnGifExportFailed(const std::string& error);
    void UploadGifWithProductionKey(const engine::GifUploadParameters& content);
    void OnGifUploadProgress(float progress);
    void OnGifUploadCompleted(const std::string& url);
    void OnGifUploadFailed(const std::string& error);
    void ShareGifUrl();
    /// The upload label's trailing dots for this much level time: none, ".", ".." or "...".
    static std::string UploadDots(double secondsSinceLevelLoad);

    // --- Level builds (LevelBuildGlue.cpp) --------------------------------------------------
    /// Hides `uIManagerChildName` (when given) and builds a catalogue level of the current mode.
    void BuildingLevel(const LevelData& levelData, const std::string& uIManagerChildName, bool childsNewActiveState,
                       FSMTransitionTo transitionTo);
    void BuildingLevel(const LevelData& levelData, const std::vector<std::string>& uIManagerChildredName,
                       bool childsNewActiveState, FSMTransitionTo transitionTo, bool resetEquipmentBoost);
    /// Builds in the current mode's arena at the registry's arena index.
    void FinishBuildingLevel(const LevelData& levelData, FSMTransitionTo transitionTo, bool resetEquipmentBoost);
    /// Builds a generated level in world 0's arena `generatedLevelData.arena`.
    void FinishBuildingLevel(const GeneratedLevelData& generatedLevelData, FSMTransitionTo transitionTo,
                             bool resetEquipmentBoost);
    /// Hides the screens and builds a random versus level from the enabled versus options.
    void BuildingVSLevel(const std::vector<std::string>& uIManagerChildNames, bool childsNewActiveState,
                         FSMTransitionTo transitionTo);
    /// One enabled option of the versus row, drawn uniformly (one draw even for one option);
    /// empty (logged) when none is left after the exclusions.
    std::string GetRandomAvailableOptions(const std::string& rowKey, const std::vector<std::string>& excludedStrings = {});

    // --- Team operations ---------------------------------------------------------------------
    void SetupControllers();
    void ActivateControllers(bool teamOneIsAi, bool teamTwoIsAi);
    void DectivateControllers(bool teamOneIsAi, bool teamTwoIsAi);
    void DebugInitControllers();

    // --- Demonstration rounds ----------------------------------------------------------------
    void SetupMainMenuRound();
    void StartMainMenuRound() { ActivateControllers(true, true); }
    void SetupPractiseRound(bool isLetMeTry);
    void StartPractiseRound() { ActivateControllers(false, false); }
    void SetupTutorialRound();
    void StartTutorialRound() { ActivateControllers(false, false); }
    void SetupHowToPlayRound(bool isLetMeTry, bool reset);
    void StartHowToPlayRound(bool isLetMeTry) { ActivateControllers(!isLetMeTry, true); }
    void StopHowToPlayRound(bool isLetMeTry);
    void StopMenuFight();
    void SetupCustomizationRound();

    // --- Start-up and builds -----------------------------------------------------------------
    /// Called by the level builder at the end of every build.
    void BuildingLevelFinishedActions(LevelBuildTypes::LevelBuildType levelBuildType, FSMTransitionTo transitionTo);
    /// Called at the end of the boot fade-out: the tutorial on a first start, else the title.
    void FirstTransitionToTitleScreen();

protected:
    const GameManagerDebug* DebugSwitches() const override;

private:
    engine::Routine InitGame();
    void BuildFirstLevel();
    /// Step 4 of the start-up and the title screen with a developer start level set.
    void DeveloperStart();
    void EnterState(GameStates state);
    void ClearRequest() { transitionTo = FSMTransitionTo::None; }
    void StartPlaylistUnlessCurrent(const char* playlist);
    void InitializeMobileServices();
    /// Starts a delayed call after `seconds` of game time into currentDelayedTween.
    void AfterMoveToSpawn(std::function<void()> call);
    void ShakeAlertRepeatedly(engine::Object* badge, engine::TweenHandle& repeating);
    void StepRoundChecks(float dt);
    HumanidController* PlayerByTag(int index, const char* tag);
    /// Runs `step` for an export or upload result only while it is still wanted: no dispose
    /// since it started and the win menu still up.
    template <class F> auto WhileShareWanted(F step);

    uint64_t shareGeneration_ = 0;  // bumped by DisposeClip
};

template <>
struct engine::EnumNames<GameManager::FSMTransitionTo> {
    using T = GameManager::FSMTransitionTo;
    static constexpr EnumName<T> names[] = {
        {T::None, "None"}, {T::TitleScreen, "TitleScreen"}, {T::RoundSetup, "RoundSetup"}, {T::Round, "Round"},
        {T::RoundEnd, "RoundEnd"}, {T::FightWon, "FightWon"}, {T::Pause, "Pause"}, {T::Settings, "Settings"},
        {T::HowToPlay, "HowToPlay"}, {T::ControlCustomize1P, "ControlCustomize1P"},
        {T::ControlCustomize2P, "ControlCustomize2P"}, {T::Levels, "Levels"}, {T::Practise, "Practise"},
        {T::Tutorial, "Tutorial"}, {T::VSSettings, "VSSettings"}, {T::Customization, "Customization"}};
};
template <>
struct engine::EnumNames<GameManager::GameStates> {
    using T = GameManager::GameStates;
    static constexpr EnumName<T> names[] = {
        {T::GameStart, "GameStart"}, {T::TitleScreen, "TitleScreen"}, {T::RoundSetup, "RoundSetup"},
        {T::Round, "Round"}, {T::RoundEnd, "RoundEnd"}, {T::FightEnd, "FightEnd"}, {T::Settings, "Settings"},
        {T::CustomizeControls1P, "CustomizeControls1P"}, {T::CustomizeControls2P, "CustomizeControls2P"},
        {T::HowToPlay, "HowToPlay"}, {T::Levels, "Levels"}, {T::Practise, "Practise"}, {T::Tutorial, "Tutorial"},
        {T::VSSettings, "VSSettings"}, {T::Customization, "Customization"}};
};
template <>
struct engine::EnumNames<GameManager::GameMode> {
    using T = GameManager::GameMode;
    static constexpr EnumName<T> names[] = {{T::OnePlayer, "OnePlayer"}, {T::TwoPlayer, "TwoPlayer"}, {T::Comp, "Comp"}};
};
template <>
struct engine::EnumNames<GameManager::GameSubStates> {
    using T = GameManager::GameSubStates;
    static constexpr EnumName<T> names[] = {{T::None, "None"}, {T::RoundPause, "RoundPause"}};
};
