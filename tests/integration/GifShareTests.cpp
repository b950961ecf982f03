// The replay of a two-player fight in the whole game: its deciding round is recorded and looped
// on the win menu, Share exports a GIF into the data folder and uploads it to a GIF host (a
// local server here), and the host's link is shared; a failing host brings the menu back.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "GameRun.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/sdk/ClipPlayer.h"
#include "engine/sdk/GifClip.h"
#include "engine/sdk/GifExporter.h"
#include "engine/sdk/GifUploader.h"
#include "engine/sdk/MobileServices.h"
#include "engine/sdk/ScreenRecorder.h"
#include "engine/settings/Settings.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/UiManager.h"
#include "tests/engine/sdk/LocalHttpServer.h"

using namespace engine;

namespace {
using States = GameManager::GameStates;
using Request = GameManager::FSMTransitionTo;
constexpr const char* kKey = "Zk4Qm7Rt2Wx9Lp3Vb8Nc5Hd1Jf6Gs0Ay";
const std::string kBelow = "Win Menu/Gif/Below Clip/";

class GifShare : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        ASSERT_TRUE(run.Start(3));
        ASSERT_TRUE(run.RunFor(20, [&] {
            return GameManager::i && (run.game().currentState == States::Tutorial ||
                                      run.game().currentState == States::TitleScreen);
        }));
    }
    void TearDown() override { Log::SetCapture(false); }
    void UseHost(const std::string& endpoint) {
        auto* settings = run.world->GetSystem<Settings>();
        settings->Set("gifUploadEndpoint", endpoint);
        settings->Set("gifLinkHost", "gifs.example");
        settings->Set("gifApiKey", kKey);
    }
    ScreenRecorder& recorder() { return *run.world->GetSystem<ScreenRecorder>(); }
    /// A two-player fight on Ruins, up to its first round.
    void StartTwoPlayerFight() {
        run.game().currentGameMode = GameManager::GameMode::TwoPlayer;
        run.game().newFight = true;
        run.registry().arenaIndex = 1;
        LevelData level = LevelsManager::i->WorldData(0).arenas.at(1).levels.at(0);
        level.arenaSize = LevelData::ArenaSizes::Medium;
        run.game().FinishBuildingLevel(level, Request::RoundSetup, false);
        ASSERT_TRUE(run.RunUntil(States::Round, 15));
    }
    /// Team one wins every round after `secondsPerRound` of play, checking in each round that
    /// it is recorded exactly when it can decide the fight.
    void WinFightAsTeamOne(float secondsPerRound) {
        const int maxScore = run.registry().MaxScore();
        ASSERT_GE(maxScore, 2);
        for (int round = 1; run.game().currentState == States::Round; ++round) {
            SCOPED_TRACE(round);
            bool deciding = std::max(run.game().scores[0], run.game().scores[1]) >= maxScore - 1;
            EXPECT_EQ(recorder().IsRecording(), deciding);
            run.RunFor(secondsPerRound, [] { return false; });
            for (auto& fighter : run.registry().teamTwoKnockables) fighter->KnockedOut();
            ASSERT_TRUE(run.RunFor(20, [&] {
                return run.game().currentState == States::FightEnd ||
                       (run.game().currentState == States::Round && run.game().roundNumber > round);
            }));
        }
        EXPECT_EQ(run.game().scores[0], maxScore);
    }
    Object* Ui(const std::string& path) { return UiManager::i->Child(path); }
    bool Shown(const std::string& path) { return Ui(path) && Ui(path)->activeInHierarchy(); }
    bool Interactable(const std::string& path) {
        auto* button = Ui(path) ? Ui(path)->GetComponent<SkrimButton>() : nullptr;
        return button && button->interactable;
    }
    /// Frames, each with a short pause for the export and upload workers, until `done`.
    template <class F>
    bool FramesUntil(F done) {
        for (int poll = 0; poll < 20000 && !done(); ++poll) {
            run.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    /// The fight won, the win menu in and ready for a press.
    void ReachReadyWinMenu() {
        StartTwoPlayerFight();
        WinFightAsTeamOne(2);
        ASSERT_TRUE(run.RunFor(10, [&] { return Shown("Win Menu") && !UiManager::i->inTransition; }));
    }
    const std::vector<SharedLink>& shared() { return run.world->GetSystem<MobileServices>()->sharedLinks(); }
    std::string GifPath() { return (std::filesystem::path(run.saves.path) / "thwackle_fighter.gif").string(); }

    GameRun run;
};
}  // namespace

TEST_F(GifShare, TheDecidingRoundLoopsOnTheWinMenuAndShareUploadsItAndSharesTheLink) {
    sdktest::LocalHttpServer host(200, R"({"url": "https://gifs.example/v/thwack"})");
    UseHost(host.url());
    ReachReadyWinMenu();
    GameManager& game = run.game();
    ASSERT_NE(game.latestClip, nullptr);
    const int frames = game.latestClip->frameCount();
    // Only the deciding round was kept: about 2 s of play and the knock-out at 15 a second.
    EXPECT_GT(frames, 20);
    EXPECT_LE(frames, static_cast<int>(recorder().def().framesPerSecond * recorder().def().lengthSeconds));

    auto* player = game.clipPlayer.Get<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    int highest = 0;
    bool wrapped = false;
    run.RunFor(frames / 15.f + 1, [&] {
        wrapped |= player->shownFrame() < highest;
        highest = std::max(highest, player->shownFrame());
        return false;
    });
    EXPECT_EQ(highest, frames - 1);
    EXPECT_TRUE(wrapped) << "the clip starts again after its last frame";

    Log::TakeCaptured();
    UiManager::i->ShareGifButtonPressed();
    EXPECT_TRUE(Shown(kBelow + "Exporting"));
    EXPECT_FALSE(Interactable("Win Menu/Panel/Home Button"));
    ASSERT_TRUE(FramesUntil([&] { return Shown(kBelow + "Share Options") || Shown(kBelow + "Share Button"); }));
    ASSERT_TRUE(Shown(kBelow + "Share Options")) << Log::TakeCaptured();
    EXPECT_TRUE(Interactable(kBelow + "Share Options"));
    EXPECT_TRUE(Interactable("Win Menu/Panel/Home Button"));
    EXPECT_TRUE(Interactable("Win Menu/Panel/Play Again Button"));
    std::string log = Log::TakeCaptured();
    EXPECT_NE(log.find("A GIF image has been created at " + GifPath()), std::string::npos);
    EXPECT_EQ(log.find(kKey), std::string::npos);

    int error = 0;
    GifFileType* gif = DGifOpenFileName(GifPath().c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, frames);
    EXPECT_EQ(gif->SWidth, recorder().def().width);
    DGifCloseFile(gif, &error);

    ASSERT_EQ(shared().size(), 1u);
    EXPECT_EQ(shared()[0].text, "https://gifs.example/v/thwack");
    EXPECT_EQ(shared()[0].subject, "");
    UiManager::i->ShareOptionsButtonPressed();
    ASSERT_EQ(shared().size(), 2u);
    EXPECT_EQ(shared()[1].text, "https://gifs.example/v/thwack");
    EXPECT_EQ(host.requestCount(), 1) << "sharing again uploads nothing";
}

TEST_F(GifShare, AFailingHostBringsTheWinMenuBackWithEveryButtonWorking) {
    sdktest::LocalHttpServer host(503, R"({"error": "down"})");
    UseHost(host.url());
    ReachReadyWinMenu();
    UiManager::i->ShareGifButtonPressed();
    ASSERT_TRUE(FramesUntil([&] { return host.requestCount() > 0 && Shown(kBelow + "Share Button"); }));
    EXPECT_FALSE(Shown(kBelow + "Exporting"));
    EXPECT_FALSE(Shown(kBelow + "Uploading"));
    EXPECT_FALSE(Shown(kBelow + "Share Options"));
    for (const char* button : {"Win Menu/Gif/Below Clip/Share Button", "Win Menu/Panel/Home Button", "Win Menu/Panel/Play Again Button"})
        EXPECT_TRUE(Interactable(button)) << button;
    EXPECT_TRUE(shared().empty());
    EXPECT_TRUE(std::filesystem::exists(GifPath())) << "the exported file stays where it was written";
    // The menu still leaves: Home goes back to the title screen, which forgets the clip.
    UiManager::i->FightWonHomeButtonPressed();
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
    EXPECT_EQ(run.game().latestClip, nullptr);
}

TEST_F(GifShare, ResultsThatComeAfterThePlayerLeftAreDropped) {
    // Leaving mid-export: the title screen disposes the clip, the export stops, nothing is sent.
    sdktest::LocalHttpServer host(200, R"({"url": "https://gifs.example/v/late"})", std::chrono::milliseconds(1500));
    UseHost(host.url());
    ReachReadyWinMenu();
    UiManager::i->ShareGifButtonPressed();
    UiManager::i->FightWonHomeButtonPressed();  // straight to the handler: its button is off while sharing
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
    EXPECT_EQ(run.game().latestClip, nullptr);
    EXPECT_TRUE(FramesUntil([&] { return run.world->GetSystem<GifExporter>()->runningCount() == 0; }));
    EXPECT_EQ(host.requestCount(), 0);

    // Leaving mid-upload: the host answers after the player is back on the title screen.
    run.game().currentGameMode = GameManager::GameMode::TwoPlayer;
    ReachReadyWinMenu();
    UiManager::i->ShareGifButtonPressed();
    ASSERT_TRUE(FramesUntil([&] { return host.requestCount() == 1; }));
    UiManager::i->FightWonHomeButtonPressed();
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
    EXPECT_TRUE(FramesUntil([&] { return run.world->GetSystem<GifUploader>()->runningCount() == 0; }));
    run.Frames(2);
    EXPECT_TRUE(shared().empty());
    EXPECT_EQ(run.game().latestClipUploadUrl, "");
}

TEST_F(GifShare, HomeFromThePauseMenuStopsTheRecordingAndDisposesTheClip) {
    StartTwoPlayerFight();
    run.game().scores = {run.registry().MaxScore() - 1, 0};
    run.game().FSM_Round();  // the round re-entered at a deciding score
    ASSERT_TRUE(recorder().IsRecording());
    run.RunFor(0.5f, [] { return false; });
    UiManager::i->PauseButtonPressed();
    ASSERT_TRUE(run.RunFor(5, [&] { return Shown("Pause Menu") && !UiManager::i->inTransition; }));
    UiManager::i->PauseMenuHomeButtonPressed();
    EXPECT_FALSE(recorder().IsRecording());
    EXPECT_EQ(run.game().latestClip, nullptr);
    ASSERT_TRUE(run.RunUntil(States::TitleScreen, 20));
}
