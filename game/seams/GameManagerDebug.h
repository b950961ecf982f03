#pragma once
// Stand-in until the developer switches land: the switches the game core reads, all off unless
// authored, on the "GameManager" object. Readers treat a missing component as all off.
#include <cstdint>
#include <optional>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/levels/GenerationRecords.h"
#include "game/levels/LevelRecords.h"

class GameManagerDebug : public engine::Component {
public:
    bool debugSpawn = false;
    bool usePlayer1TestSpawn = false;
    engine::Vec2 testPlayer1SpawnPoint{0, 0};
    bool usePlayer2TestSpawn = false;
    engine::Vec2 testPlayer2SpawnPoint{0, 0};
    bool debugLevel = false;
    std::optional<LevelData> startLevel;
    int startLevelMode = 0;
    int startGameModeIndex = 0;
    int startArenaIndex = 1;
    int startLevelIndex = 0;
    bool resetLevelProgressUpUntillStartLevel = false;
    bool resetBonusLevelProgressAswell = false;
    bool testInputButtonsAsTablet = false;
    bool debugSaveData = false;
    bool debugUnlockAllLevels = false;
    bool debugTestServicesInitialize = false;
    bool debugMenuLevel = false;
    std::optional<LevelData> menuLevel;
    bool debugBonusLevel = false;
    bool debugResetBonusLevelProgress = false;
    bool debugGold = false;
    float debugStartGold = -1;
    bool debugAlerts = false;
    bool debugResetAlertSaveOnStart = false;
    bool debugAds = false;
    bool debugInterstitialShowSettings = false;
    bool debugShowNoAds = false;
    bool debugAlwaysShowAds = false;
    bool debugScore = false;
    int teamOneScoreFromMax = 0;
    int teamTwoScoreFromMax = 0;
    float debugBonusLevelTime = -1;
    bool debugGif = false;
    bool recordAndWinFightFirstRound = false;
    bool debugReviewRequest = false;
    bool debugShowNoReviewRequest = false;
    /// Both on: a human fighter's key presses also press its on-screen fight buttons.
    bool debugScreenshots = false;
    bool keyPresses = false;

    // The menus' switches: every campaign card open, the next level a chosen bonus level, a
    // fixed daily seed, the share button switched off.
    bool debugModes = false;
    bool debugAllModesUnlocked = false;
    bool debugMakeNextLevelBonusLevel = false;
    int debugNextLevelBonusLevelIndex = 0;
    bool debugComp = false;
    int64_t debugCompBaseSeed = -1;
    int debugCompRoundIndexToPlay = -1;  // with debugComp: the round of the day to build; -1 round 0
    bool debugUseTestGenerationRules = false;  // with debugComp: generate from the rules below
    LevelGenerationRules debugTestGenerationRules;
    bool disableSharing = false;

    static void Fields(engine::FieldList<GameManagerDebug>& f);
    /// Progress reset and every level up to the start level given one star, in every mode.
    void UnlockLevelProgressUpToForAllModes(int arenaIndex, int levelIndex);
};
