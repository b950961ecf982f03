/*
 * Fills the task cache; ready() tests ai and controller, not root.
 */
#include "game/ai/AiTask.h"

void ai_task::Cache::Fill(engine::Object& agent) {
    ai = agent.GetComponent<AiInput>();
    controller = agent.GetComponent<HumanidController>();
    root = agent.FindChild("Root");
}
