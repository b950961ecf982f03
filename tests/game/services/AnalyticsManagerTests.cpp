// The analytics events of the real game: a first win of a campaign level reported as the
// level end comes in, the cases that report nothing, the fight events with their game mode,
// and nothing at all before the analytics SDK's dependency check has passed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/Platform.h"
#include "game/seams/GameManagerDebug.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/ui/MenuRun.h"

using namespace engine;
using A = UiManager::UiActions;

namespace {
class LevelAnalytics : public MenuRun {
protected:
    void SetUp() override {
        MenuRun::SetUp();
        analytics = &run.world->AddSystem<Analytics>();
        Prepare();
    }
    /// A shipped build on a phone (the fixture's World is a desktop development build).
    void OnDevice() { run.world->AddSystem<Platform>(PlatformDef{.kind = PlatformKind::Phone, .runsOnDevice = true}); }
    /// A one-player first win of level 10 of the main campaign, analytics ready.
    void Prepare() {
        run.game().GetComponent<GameManagerDebug>()->debugLevel = false;
        GameManager::analyticsReady = true;
        GameManager& game = run.game();
        game.currentGameMode = GameManager::GameMode::OnePlayer;
        game.CurrentState(States::FightEnd);
        levels->currentModeIndex = 0;
        run.registry().arenaIndex = 1;
        run.registry().levelIndex = 0;
        run.registry().levelNumber = 10;
        run.registry().levelType = LoadedLevelManager::LevelType::normal;
        game.scores = {3, 1};
        ASSERT_FALSE(run.registry().HasLoadedLevelBeenBeaten());
    }
    void TearDown() override { GameManager::analyticsReady = false; }
    /// The won level end as the fight end brings it in: the report, then the stars.
    void LevelEndIn() {
        ui->DoUiAction(A::LevelEndIn, [ui = ui] { ui->DoStars(); });
        SettleScreens();
    }
    std::string Names() {
        std::string names;
        for (const AnalyticsEvent& e : analytics->events()) names += e.name + ";";
        return names;
    }
    Analytics* analytics = nullptr;
};
}  // namespace

TEST_F(LevelAnalytics, AFirstWinOfLevelTenReportsTheLevelThenTheTenthAndASecondWinNothing) {
    OnDevice();
    LevelEndIn();
    ASSERT_EQ(Names(), "level_achieved;level_achieved_10;");
    const AnalyticsEvent& achieved = analytics->events()[0];
    ASSERT_EQ(achieved.parameters.size(), 1u);
    EXPECT_EQ(achieved.parameters[0].name, "level_number");
    EXPECT_EQ(std::get<std::string>(achieved.parameters[0].value), "10");
    EXPECT_TRUE(run.registry().HasLoadedLevelBeenBeaten()) << "the stars were saved after the report";

    LevelEndIn();
    EXPECT_EQ(Names(), "level_achieved;level_achieved_10;");
}

TEST_F(LevelAnalytics, NothingIsReportedOffADevice) {
    AnalyticsManager::TrackLevelCompletionStats();
    EXPECT_EQ(Names(), "");
}

TEST_F(LevelAnalytics, NothingIsReportedOutsideAFirstOnePlayerCampaignWin) {
    OnDevice();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"lost", [&] { run.game().scores = {1, 3}; }},
        {"campaign mode 1", [&] { levels->currentModeIndex = 1; }},
        {"two players", [&] { run.game().currentGameMode = GameManager::GameMode::TwoPlayer; }},
        {"developer start level", [&] { run.game().GetComponent<GameManagerDebug>()->debugLevel = true; }},
        {"analytics not ready", [&] { GameManager::analyticsReady = false; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        Prepare();
        change();
        AnalyticsManager::TrackLevelCompletionStats();
        EXPECT_EQ(Names(), "");
    }
}

TEST_F(LevelAnalytics, LevelTwentyAddsItsOwnEventAndALevelThatIsNotANumberNone) {
    AnalyticsManager::LogAchievedLevelEvent(0, "20");
    AnalyticsManager::LogAchievedLevelEvent(0, "2x");
    AnalyticsManager::LogAchievedLevelEvent(1, "20");
    EXPECT_EQ(Names(), "level_achieved;level_achieved_20;");
}

TEST_F(LevelAnalytics, EventsBeforeTheDependencyCheckAreDroppedNotKept) {
    GameManager::analyticsReady = false;
    AnalyticsManager::LogEvent(AnalyticsManager::FIGHT_START, AnalyticsManager::GAME_MODE, AnalyticsManager::ONE_PLAYER);
    GameManager::analyticsReady = true;
    AnalyticsManager::LogEvent(AnalyticsManager::FIGHT_END, AnalyticsManager::GAME_MODE, AnalyticsManager::TWO_PLAYER);
    ASSERT_EQ(Names(), "fight_won;");
    EXPECT_EQ(std::get<std::string>(analytics->events()[0].parameters[0].value), "two_player");
}
