/*
 * Binds the developer switches to their keys in the authored data and offers one action that
 * rewrites level progress. The field list only connects keys to members; acting on a switch is
 * left to the code that reads it. The unlock action works through the game manager and reads none
 * of the switches itself, so its caller decides when it runs and passes the target level.
 */
#include "game/seams/GameManagerDebug.h"

#include "game/core/GameManager.h"

void GameManagerDebug::Fields(engine::FieldList<GameManagerDebug>& f) {
    using D = GameManagerDebug;
    // Each string has to stay equal to the key used in the authored data, and a switch added to
    // the class can't be authored until it is listed here.
    f("debugSpawn", &D::debugSpawn)("usePlayer1TestSpawn", &D::usePlayer1TestSpawn)(
        "testPlayer1SpawnPoint", &D::testPlayer1SpawnPoint)("usePlayer2TestSpawn", &D::usePlayer2TestSpawn)(
        "testPlayer2SpawnPoint", &D::testPlayer2SpawnPoint)("debugLevel", &D::debugLevel)("startLevel", &D::startLevel)(
        "startLevelMode", &D::startLevelMode)("startGameModeIndex", &D::startGameModeIndex)(
        "startArenaIndex", &D::startArenaIndex)("startLevelIndex", &D::startLevelIndex)(
        "resetLevelProgressUpUntillStartLevel", &D::resetLevelProgressUpUntillStartLevel)(
        "resetBonusLevelProgressAswell", &D::resetBonusLevelProgressAswell)(
        "testInputButtonsAsTablet", &D::testInputButtonsAsTablet)("debugSaveData", &D::debugSaveData)(
        "debugUnlockAllLevels", &D::debugUnlockAllLevels)("debugTestServicesInitialize", &D::debugTestServicesInitialize)(
        "debugMenuLevel", &D::debugMenuLevel)("menuLevel", &D::menuLevel)("debugBonusLevel", &D::debugBonusLevel)(
        "debugResetBonusLevelProgress", &D::debugResetBonusLevelProgress)("debugGold", &D::debugGold)(
        "debugStartGold", &D::debugStartGold)("debugAlerts", &D::debugAlerts)(
        "debugResetAlertSaveOnStart", &D::debugResetAlertSaveOnStart)("debugAds", &D::debugAds)(
        "debugInterstitialShowSettings", &D::debugInterstitialShowSettings)("debugShowNoAds", &D::debugShowNoAds)(
        "debugAlwaysShowAds", &D::debugAlwaysShowAds)("debugScore", &D::debugScore)(
        "teamOneScoreFromMax", &D::teamOneScoreFromMax)("teamTwoScoreFromMax", &D::teamTwoScoreFromMax)(
        "debugBonusLevelTime", &D::debugBonusLevelTime)("debugGif", &D::debugGif)(
        "recordAndWinFightFirstRound", &D::recordAndWinFightFirstRound)("debugReviewRequest", &D::debugReviewRequest)(
        "debugShowNoReviewRequest", &D::debugShowNoReviewRequest)("debugScreenshots", &D::debugScreenshots)(
        "keyPresses", &D::keyPresses);
    // The list continues in separate statements on the same f; the split has no effect on which
    // fields are bound.
    f("debugModes", &D::debugModes)("debugAllModesUnlocked", &D::debugAllModesUnlocked)(
        "debugMakeNextLevelBonusLevel", &D::debugMakeNextLevelBonusLevel)(
        "debugNextLevelBonusLevelIndex", &D::debugNextLevelBonusLevelIndex)("debugComp", &D::debugComp)(
        "debugCompBaseSeed", &D::debugCompBaseSeed)("disableSharing", &D::disableSharing);
    f("debugCompRoundIndexToPlay", &D::debugCompRoundIndexToPlay)("debugUseTestGenerationRules", &D::debugUseTestGenerationRules)(
        "debugTestGenerationRules", &D::debugTestGenerationRules);
}

void GameManagerDebug::UnlockLevelProgressUpToForAllModes(int arenaIndex, int levelIndex) {
    // Without a game manager nothing is reset or unlocked.
    GameManager* game = GameManager::NullProofI();
    if (!game) return;
    // The reset has to come first: run after the unlock, it would wipe the progress just given.
    // Run before, it also clears earlier progress, so results beyond the requested level don't
    // linger.
    game->ResetLevelProgressDataAllModes();
    game->DebugUnlockAllLevels(-1, arenaIndex, levelIndex, 1);
}
