/*
 * Enters the level components in the engine's type registry, each under a string name, after the
 * engine's own physics, render and UI types. It has to run before any layout or piece using these
 * types is loaded.
 */
#include "game/levels/RegisterLevelTypes.h"

#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/levels/ArenaSprite.h"
#include "game/levels/CameraManager.h"
#include "game/levels/Cloud.h"
#include "game/levels/FloorsManager.h"
#include "game/levels/CompManager.h"
#include "game/levels/CompModeContainer.h"
#include "game/levels/Mode.h"
#include "game/levels/ParallaxLayer.h"
#include "game/levels/ParallaxOption.h"
#include "game/seams/ArenaPieces.h"
#include "game/seams/ChainPoint.h"

void RegisterLevelTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    using engine::TypeRegistry;
    // The string is the type's registered name, separate from the C++ class name: renaming a class
    // can leave it as it is, while changing it affects content that uses the old name.
    TypeRegistry::Register<Mode>("Mode");
    TypeRegistry::Register<CompManager>("CompManager");
    TypeRegistry::Register<CompModeContainer>("CompModeContainer");
    TypeRegistry::Register<CameraManager>("CameraManager");
    TypeRegistry::Register<ParallaxOption>("ParallaxOption");
    TypeRegistry::Register<ParallaxLayer>("ParallaxLayer");
    TypeRegistry::Register<Cloud>("Cloud");
    TypeRegistry::Register<FloorsManager>("FloorsManager");
    TypeRegistry::Register<ArenaSprite>("ArenaSprite");
    // Stand-ins until the arena objects and chains land.
    TypeRegistry::Register<Impass>("Impass");
    TypeRegistry::Register<Spikes>("Spikes");
    TypeRegistry::Register<Ice>("Ice");
    TypeRegistry::Register<ChainPoint>("ChainPoint");
}
