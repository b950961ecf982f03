#pragma once
// A returning player's run of the Game scene that stops on the title screen with its screens
// ready for input, and the UI toolkit's pointer system to click buttons with.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/UiManager.h"
#include "tests/game/core/GameWorld.h"

class MenuRun : public ::testing::Test {
protected:
    using States = GameManager::GameStates;

    void SetUp() override {
        run.Start("boot");
        ASSERT_TRUE(run.RunUntil(States::Tutorial));
        run.Start("boot");
        run.world->AddSystem<engine::UiSystem>(*run.world);
        ASSERT_TRUE(run.RunUntil(States::TitleScreen));
        ui = UiManager::i.Get();
        levels = LevelsManager::i.Get();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(levels, nullptr);
        SettleScreens();
    }
    /// Frames until no transition runs.
    void SettleScreens() {
        for (int f = 0; f < 300 && ui->inTransition; ++f) run.Frames(1);
        ASSERT_FALSE(ui->inTransition);
    }
    engine::Object* At(const std::string& path) const { return ui->Child(path); }
    bool Shown(const std::string& path) const {
        engine::Object* o = At(path);
        return o && o->activeInHierarchy();
    }
    bool Interactable(const std::string& path) const {
        engine::Object* o = At(path);
        auto* button = o ? o->GetComponent<SkrimButton>() : nullptr;
        return button && button->interactable;
    }
    /// A finger's tap on a UI object, taken at the next frame.
    void Tap(const std::string& path) {
        engine::Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        std::string why;
        ASSERT_TRUE(run.world->GetSystem<engine::UiSystem>()->Click(*o, why)) << path << ": " << why;
        run.Frames(2);
    }
    void SetStars(int mode, int arena, int level, int stars) {
        auto& progress = run.game().GetLevelProgressData(mode);
        ASSERT_LT(arena, static_cast<int>(progress.size()));
        ASSERT_LT(level, static_cast<int>(progress[arena].size()));
        progress[arena][level].starsAchieved = stars;
    }

    GameWorld run;
    UiManager* ui = nullptr;
    LevelsManager* levels = nullptr;
};
