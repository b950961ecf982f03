#include "game/combat/RegisterCombatTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/combat/HitController.h"
#include "game/combat/HitsManager.h"
#include "game/combat/StrikeArea.h"
#include "game/combat/StrikeAreaTrail.h"

namespace {
// Strike areas test after the fighters (order 10) have stepped, so a window opened this frame
// by a fighter is tested this frame.
constexpr int kStrikeAreaOrder = 20;
}  // namespace

void RegisterCombatTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<StrikeArea>("StrikeArea", kStrikeAreaOrder);
    TypeRegistry::Register<StrikeAreaTrail>("StrikeAreaTrail");
    TypeRegistry::Register<HitController>("HitController");
    TypeRegistry::Register<HitsManager>("HitsManager");
    HitResponseMethods::Register<HitsManager>("OnGlobalDefaultHitResponse", &HitsManager::OnGlobalDefaultHitResponse);
    // Stand-in until the camera and scenery land.
}
