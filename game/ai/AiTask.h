#pragma once
// The base of the AI's tree tasks: at initialisation they cache the agent's AiInput, fighter and
// "Root" child. An agent without an AiInput or fighter makes every check false and every action
// end at once, so a tree put on the wrong object stays harmless.
#include "engine/base/Handle.h"
#include "engine/graph/Task.h"
#include "engine/scene/Object.h"
#include "game/ai/AiInput.h"
#include "game/fighter/HumanidController.h"

namespace ai_task {
struct Cache {
    engine::Handle<AiInput> ai;
    engine::Handle<HumanidController> controller;
    engine::Handle<engine::Object> root;
    void Fill(engine::Object& agent);
    bool ready() const { return ai && controller; }
};
}  // namespace ai_task

class AiCondition : public engine::ConditionTask {
public:
    void Init() override { cache_.Fill(agent()); }
    bool Check() final { return cache_.ready() && Ask(); }

protected:
    /// The question, asked only with the cache complete.
    virtual bool Ask() = 0;
    AiInput& ai() const { return *cache_.ai; }
    HumanidController& controller() const { return *cache_.controller; }

private:
    ai_task::Cache cache_;
};

class AiAction : public engine::ActionTask {
public:
    void Init() override {
        cache_.Fill(agent());
        if (cache_.ready()) Setup();
    }
    void Start() final {
        if (!cache_.ready()) End();
        else Begin();
    }
    void Step() final {
        if (!cache_.ready()) End();
        else Tick();
    }

protected:
    /// Once, after the cache is filled.
    virtual void Setup() {}
    /// Start and Step with the cache complete.
    virtual void Begin() {}
    virtual void Tick() = 0;
    AiInput& ai() const { return *cache_.ai; }
    HumanidController& controller() const { return *cache_.controller; }
    engine::Object* root() const { return cache_.root.Get(); }

private:
    ai_task::Cache cache_;
};
