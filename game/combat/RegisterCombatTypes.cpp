#include "game/combat/RegisterCombatTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/combat/Armor.h"
#include "game/combat/HitController.h"
#include "game/combat/LimbArmor.h"
#include "game/combat/Shield.h"
#include "game/combat/HitsManager.h"
#include "game/combat/StrikeArea.h"
#include "game/combat/StrikeAreaTrail.h"

namespace {
// Strike areas test after the fighters (order 10) have stepped, so a window opened this frame
// by a fighter is tested this frame.
constexpr int kStrikeAreaOrder = 20;

/// Registers a wearable and runs its CheckAuthored after every read, so bad kit fails at load.
template <class T>
void RegisterWearable(const char* name) {
    engine::TypeInfo& info = engine::TypeRegistry::Register<T>(name);
    info.read = [read = info.read](engine::Component& c, const engine::Json& j, engine::ReadContext& ctx) {
        read(c, j, ctx);
        static_cast<T&>(c).CheckAuthored(ctx);
    };
    T::RegisterHitResponses();
}
}  // namespace

void RegisterCombatTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<StrikeArea>("StrikeArea", kStrikeAreaOrder);
    TypeRegistry::Register<StrikeAreaTrail>("StrikeAreaTrail");
    TypeRegistry::Register<HitController>("HitController");
    TypeRegistry::Register<HitsManager>("HitsManager");
    HitResponseMethods::Register<HitsManager>("OnGlobalDefaultHitResponse", &HitsManager::OnGlobalDefaultHitResponse);
    TypeRegistry::Register<LimbArmor>("LimbArmor");
    RegisterWearable<Armor>("Armor");
    RegisterWearable<Shield>("Shield");
    // Stand-in until the camera and scenery land.
}
