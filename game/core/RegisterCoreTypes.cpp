#include "game/core/RegisterCoreTypes.h"

#include "engine/graph/TaskRegistry.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ai/RegisterAiTypes.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Managers.h"
#include "game/core/PreGameUiManager.h"
#include "game/core/TimeManager.h"
#include "game/core/TransitionRequested.h"
#include "game/fighter/RegisterFighterTypes.h"
#include "game/levels/RegisterLevelTypes.h"
#include "game/seams/CustomizationManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/seams/InfoManager.h"
#include "game/seams/TutorialManager.h"
#include "game/services/RegisterServiceTypes.h"
#include "game/levels/LevelsManager.h"
#include "game/targets/RegisterTargetTypes.h"
#include "game/ui/RegisterUiGameTypes.h"

namespace {
// The hub steps before everything else, so a request it writes is entered this frame and the
// registry's caches age before fighters ask them.
constexpr int kGameManagerOrder = -100;
// A lower number steps earlier: GameManager at -100 writes its request first, then the registry at
// -90 ages its caches. Keep this value above the hub's and below that of the types that query the
// registry.
constexpr int kLoadedLevelManagerOrder = -90;
}  // namespace

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    RegisterFighterTypes();
    RegisterAiTypes();
    RegisterTargetTypes();
    TypeRegistry::Register<GameManager>("GameManager", kGameManagerOrder);
    TypeRegistry::Register<TimeManager>("TimeManager");
    TypeRegistry::Register<LoadedLevelManager>("LoadedLevelManager", kLoadedLevelManagerOrder);
    TypeRegistry::Register<PreGameUiManager>("PreGameUiManager");
    TypeRegistry::Register<Managers>("Managers");
    // This is a condition of the flow graph and not a component, so it goes to the task registry.
    engine::TaskRegistry::Register<IsTransitionTo>("IsTransitionTo");
    RegisterLevelTypes();
    RegisterServiceTypes();
    // Stand-ins until their own systems land.
    TypeRegistry::Register<LevelsManager>("LevelsManager");
    TypeRegistry::Register<CustomizationManager>("CustomizationManager");
    TypeRegistry::Register<InfoManager>("InfoManager");
    TypeRegistry::Register<GameManagerDebug>("GameManagerDebug");
    TypeRegistry::Register<TutorialManager>("TutorialManager");
    RegisterUiGameTypes();
}
