#pragma once
// A game started for the level tests: first start (the tutorial's dojo level is built and the
// hub is in the Tutorial state), with the catalogue's arenas and levels at hand and the level
// builder called the way the hub calls it.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelsManager.h"
#include "tests/game/core/GameWorld.h"

class LevelRun : public ::testing::Test {
protected:
    using Request = GameManager::FSMTransitionTo;
    using States = GameManager::GameStates;

    void SetUp() override {
        run.Start("boot");
        ASSERT_TRUE(run.RunUntil(States::Tutorial));
    }
    const ArenaData& Arena(int index) { return LevelsManager::i->WorldData(0).arenas.at(index); }
    const ArenaData& Ruins() { return Arena(1); }
    LevelData RuinsLevel(int index, LevelData::ArenaSizes size) {
        LevelData level = Ruins().levels.at(index);
        level.arenaSize = size;
        return level;
    }
    void Build(const ArenaData& arena, const LevelData& level, Request next = Request::RoundSetup) {
        LevelBuilder::BuildLevel(arena, level, next, LevelBuilder::LevelBuildType::normal, false, false);
    }
    engine::Object* ArenaChild(const std::string& name) {
        return LevelBuilder::ArenaRoot() ? LevelBuilder::ArenaRoot()->object().FindChild(name) : nullptr;
    }
    std::vector<ControllerBase*> Team(int team) {
        std::vector<ControllerBase*> out;
        for (auto& h : team == 1 ? run.registry().teamOneControllers : run.registry().teamTwoControllers)
            if (h) out.push_back(h.Get());
        return out;
    }

    GameWorld run;
};
