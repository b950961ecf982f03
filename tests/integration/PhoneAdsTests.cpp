// The real game as a phone build with remote settings that allow interstitials at once: the
// first campaign fight opens with the ad card, a fight lost by one point offers the video
// revive, the revived fight is won, and the analytics file holds the fight and level events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "GameRun.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/UiSystem.h"
#include "game/fighter/HumanidController.h"
#include "game/services/AdManager.h"
#include "game/ui/UiManager.h"

namespace {
using States = GameManager::GameStates;

class PhoneAds : public ::testing::Test {
protected:
    void SetUp() override {
        server = run.saves.path + "/remote-settings.json";
        std::ofstream(server) << R"({"InterstitialFirstBoot": 0, "AdsTimeTimeout": 0})";
        setenv("FIGHTER_PLATFORM", "phone", 1);
        setenv("FIGHTER_RUNS_ON_DEVICE", "true", 1);
        setenv("FIGHTER_REMOTE_CONFIG_FILE", server.c_str(), 1);
    }
    void TearDown() override {
        for (const char* key : {"FIGHTER_PLATFORM", "FIGHTER_RUNS_ON_DEVICE", "FIGHTER_REMOTE_CONFIG_FILE"}) unsetenv(key);
    }
    bool Click(const std::string& path) {
        engine::Object* button = UiManager::i->Child(path);
        return button && button->activeInHierarchy() && run.world->GetSystem<engine::UiSystem>()->Click(*button);
    }
    bool Shown(const std::string& path) {
        engine::Object* o = UiManager::i->Child(path);
        return o && o->activeInHierarchy();
    }
    /// The AI side goes down through its fighters' own knock-out entry.
    void KnockOutTeamTwo() {
        for (auto& fighter : run.registry().teamTwoKnockables) fighter->KnockedOut();
    }
    engine::AdService& Ads() { return *run.world->GetSystem<engine::AdService>(); }

    GameRun run;
    std::string server;
};
}  // namespace

TEST_F(PhoneAds, TheFirstCampaignFightShowsTheAdCardANarrowLossOffersTheVideoReviveAndAnalyticsRecordsIt) {
    ASSERT_TRUE(run.Start(1));
    ASSERT_TRUE(run.RunUntil(States::Tutorial, 20));
    ASSERT_TRUE(run.RunFor(5, [&] { return run.registry().teamTwoKnockables.size() == 1; }));
    run.Frames(240);
    KnockOutTeamTwo();  // the tutorial's dummy
    const std::string next = "Level End/Win Buttons/Next Level Button";
    ASSERT_TRUE(run.RunFor(15, [&] { return !UiManager::i->inTransition && Shown(next); }));
    ASSERT_TRUE(Click(next));

    // The first campaign fight: the interstitial's card covers the screen, the round waits.
    ASSERT_TRUE(run.RunUntil(States::RoundSetup, 20));
    ASSERT_TRUE(run.RunFor(2, [&] { return Ads().adOnScreen().has_value(); })) << "no ad card";
    EXPECT_EQ(Ads().adOnScreen()->kind, engine::AdKind::Interstitial);
    EXPECT_TRUE(run.game().showingAd);
    ASSERT_TRUE(run.RunUntil(States::Round, 20)) << "the round starts once the ad closes";
    EXPECT_FALSE(run.game().showingAd);

    // Lost by one point: 2 to 3, with a rewarded video loaded by now.
    run.game().scores = {2, 2};
    ASSERT_TRUE(run.RunUntil(States::FightEnd, 90)) << "the AI knocks the idle player out";
    ASSERT_EQ(run.game().scores[1], 3);
    EXPECT_TRUE(run.game().isOfferingRevive);
    ASSERT_TRUE(run.RunFor(5, [&] { return !UiManager::i->inTransition && Shown("Revive"); }));
    ASSERT_TRUE(Click("Revive/Grouper/Options/Video"));
    ASSERT_TRUE(run.RunFor(3, [&] { return Ads().adOnScreen().has_value(); })) << "no rewarded video";
    EXPECT_EQ(Ads().adOnScreen()->kind, engine::AdKind::Rewarded);

    // The watched video revives the fight; the player wins the deciding round.
    ASSERT_TRUE(run.RunUntil(States::Round, 20));
    EXPECT_TRUE(run.game().hasRevived);
    KnockOutTeamTwo();
    ASSERT_TRUE(run.RunUntil(States::FightEnd, 20));
    EXPECT_EQ(run.game().scores[0], 3);
    run.Frames(300);

    std::ifstream file(run.world->GetSystem<engine::Analytics>()->eventsFile());
    std::stringstream lines;
    lines << file.rdbuf();
    const std::string text = lines.str();
    EXPECT_NE(text.find(R"("event":"fight_start","parameters":{"game_mode":"one_player"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("event":"fight_won")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("event":"level_achieved","parameters":{"level_number":"1"})"), std::string::npos) << text;
    EXPECT_EQ(text.find("fight_won"), text.rfind("fight_won")) << "no second fight_won after the revive";
}
