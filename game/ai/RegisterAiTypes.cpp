/*
 * Enters the AI's classes into two registries under string keys: components go into TypeRegistry
 * and tree tasks into TaskRegistry. The graph module's own types go in first. AiInput gets an
 * explicit order and a wrapped reader, so its authored values are checked as part of loading,
 * while the other entries are plain name-to-class pairs.
 */
#include "game/ai/RegisterAiTypes.h"

#include "engine/graph/GraphSystem.h"
#include "engine/graph/TaskRegistry.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ai/AiActionTasks.h"
#include "game/ai/AiInput.h"
#include "game/ai/AiConditionTasks.h"
#include "game/ai/AiManager.h"
#include "game/ai/Attack.h"

namespace {
// The detectors see this frame's opponent before the trees (order 0) step on their flags.
constexpr int kAiInputOrder = -20;
}  // namespace

void RegisterAiTypes() {
    // Every fighter carries a tree owner, so the trees' module comes with the AI.
    engine::RegisterGraphTypes();
    // Replaces the fighter module's plain registration, so bad AI tuning fails at load.
    engine::TypeInfo& input = engine::TypeRegistry::Register<AiInput>("AiInput", kAiInputOrder);
    // The capture copies the reader that Register installed before this assignment replaces it;
    // calling input.read from inside the lambda instead would call the lambda itself without end.
    // CheckAuthored runs second because it needs the fields already filled. The cast holds because
    // this entry is registered for AiInput alone.
    input.read = [read = input.read](engine::Component& c, const engine::Json& j, engine::ReadContext& ctx) {
        read(c, j, ctx);
        static_cast<AiInput&>(c).CheckAuthored(ctx);
    };
    engine::TypeRegistry::Register<AiManager>("AiManager");
    using engine::TaskRegistry;
    // The string is the key and is independent of the C++ class name, so a class can be renamed
    // freely, but a changed key no longer matches data that uses the old one.
    TaskRegistry::Register<CanAndShouldRespond>("CanAndShouldRespond");
    TaskRegistry::Register<ShouldGetKnifeFromPouch>("ShouldGetKnifeFromPouch");
    TaskRegistry::Register<IsArenaObjectRangeTo>("IsArenaObjectRangeTo");
    TaskRegistry::Register<IsOpponentAnimNamed>("IsOpponentAnimNamed");
    TaskRegistry::Register<IsOpponentBatArmBreaker>("IsOpponentBatArmBreaker");
    TaskRegistry::Register<IsOpponentHoldingKnife>("IsOpponentHoldingKnife");
    TaskRegistry::Register<IsOpponentThreatningBreaker>("IsOpponentThreatningBreaker");
    TaskRegistry::Register<IsPastScreenBuffer>("IsPastScreenBuffer");
    TaskRegistry::Register<IsRangeTo>("IsRangeTo");
    TaskRegistry::Register<IsTargetAnimPlayingAndTime>("IsTargetAnimPlayingAndTime");
    TaskRegistry::Register<WaitRandom>("WaitRandom");
    TaskRegistry::Register<DoSplits>("DoSplits");
    TaskRegistry::Register<MoveDirectionRandTime>("MoveDirectionRandTime");
    TaskRegistry::Register<MoveOutOfEnemyAttackRange>("MoveOutOfEnemyAttackRange");
    TaskRegistry::Register<MoveToAttackRange>("MoveToAttackRange");
    TaskRegistry::Register<MoveToRange>("MoveToRange");
    TaskRegistry::Register<ResponseBlock>("ResponseBlock");
    TaskRegistry::Register<ResponseBreaker>("ResponseBreaker");
    TaskRegistry::Register<ResponseDashBack>("ResponseDashBack");
    TaskRegistry::Register<ResponseSplits>("ResponseSplits");
    TaskRegistry::Register<ResponseTooClose>("ResponseTooClose");
    TaskRegistry::Register<StayOnScreen>("StayOnScreen");
    TaskRegistry::Register<Attack>("Attack");
}
