#include "game/levels/RegisterLevelTypes.h"

#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/seams/ArenaPieces.h"
#include "game/seams/ChainPoint.h"

void RegisterLevelTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    using engine::TypeRegistry;
    // Stand-ins until the arena objects and chains land.
    TypeRegistry::Register<Impass>("Impass");
    TypeRegistry::Register<Spikes>("Spikes");
    TypeRegistry::Register<Ice>("Ice");
    TypeRegistry::Register<ChainPoint>("ChainPoint");
}
