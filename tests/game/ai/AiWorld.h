#pragma once
// The fighter test arena with what an AI fight needs besides: the loaded-level registry holding
// both teams, the AI manager with the real fight data, and the graph system. Tasks can be run
// outside a tree with Run/Check, which call them as a tree would.
#include <memory>
#include <string>

#include "tests/game/fighter/FighterWorld.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/graph/GraphSystem.h"
#include "engine/graph/TaskRegistry.h"
#include "engine/graph/detail/TaskCalls.h"
#include "game/ai/AiInput.h"
#include "game/ai/AiManager.h"
#include "game/core/LoadedLevelManager.h"

class AiWorld : public fighter_world::FighterWorld {
public:
    AiWorld() {
        world->AddSystem<engine::GraphSystem>();
        registry = world->CreateObject("LevelsManager")->AddComponent<LoadedLevelManager>();
        AiManager* manager = world->CreateObject("AiManager")->AddComponent<AiManager>();
        manager->fightDatas = {engine::AssetRef<AiFightData>("data/ai/normal.json"),
                               engine::AssetRef<AiFightData>("data/ai/easier.json")};
    }

    /// An idle fighter of team 1 at `playerX` and a fighter of team 2 at `aiX`, both registered.
    void SpawnPair(float playerX, float aiX) {
        player = Spawn(1, playerX);
        aiFighter = Spawn(2, aiX);
        ai = aiFighter->GetComponent<AiInput>();
        registry->teamOneControllers = {player};
        registry->teamTwoControllers = {aiFighter};
        registry->teamOneKnockables = {player};
        registry->teamTwoKnockables = {aiFighter};
        registry->SetControllersHaveEnemies();
    }

    /// Activates the AI and runs `treeJson` in place of its template's tree.
    void RunTree(const std::string& treeJson) {
        aiFighter->Activate(true);
        engine::ReadContext ctx("test tree");
        owner()->StartTree(engine::BehaviourTree::FromJson(engine::Json::parse(treeJson), ctx));
    }
    engine::BehaviourTreeOwner* owner() const { return aiFighter->GetComponent<engine::BehaviourTreeOwner>(); }

    /// One start (or step) of `task` for the AI fighter, as its tree would call it.
    engine::detail::Status Run(engine::ActionTask& task, bool fresh) {
        return engine::detail::TaskCalls::Run(task, Context(), fresh);
    }
    /// Runs `task` from its start until it ends; the ticks it took, or -1 after `maxTicks`.
    int TicksToEnd(engine::ActionTask& task, int maxTicks = 600) {
        for (int tick = 1; tick <= maxTicks; ++tick)
            if (Run(task, tick == 1) != engine::detail::Status::Running) return tick;
        return -1;
    }
    bool Check(engine::ConditionTask& task) { return engine::detail::TaskCalls::Check(task, Context()); }

    /// A registered task read from `fields` as a tree node would be.
    template <class T>
    static std::unique_ptr<T> MakeTask(const char* name, const std::string& fields) {
        const engine::TaskType* type = engine::TaskRegistry::Find(name);
        std::unique_ptr<engine::Task> task = engine::TaskRegistry::Create(*type);
        engine::ReadContext ctx(name);
        type->read(*task, engine::Json::parse(fields), ctx);
        return std::unique_ptr<T>(static_cast<T*>(task.release()));
    }

    LoadedLevelManager* registry = nullptr;
    HumanidController* player = nullptr;
    HumanidController* aiFighter = nullptr;
    AiInput* ai = nullptr;

private:
    engine::detail::TickContext Context() {
        return {&aiFighter->object(), &owner()->blackboard(), world->GetSystem<engine::GraphSystem>(),
                fighter_world::kFrame};
    }
};
