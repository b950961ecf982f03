/*
 * Registers both dummy components with the type registry by name, then has each class register its
 * own head-hit response method.
 */
#include "game/targets/RegisterTargetTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/targets/BonusDummyController.h"
#include "game/targets/DummyController.h"

void RegisterTargetTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DummyController>("DummyController");
    TypeRegistry::Register<BonusDummyController>("BonusDummyController");
    DummyController::RegisterHitResponses();
    BonusDummyController::RegisterHitResponses();
}
