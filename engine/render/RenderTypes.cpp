/*
 * Ties each concrete render component class to the string that scenes and templates name it by, so
 * changing a string here breaks content written with the old one.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Renderer itself is not listed because it is abstract: it leaves Draw unimplemented.
void RegisterRenderTypes() {
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<SpriteMask>("SpriteMask");
    TypeRegistry::Register<SortingGroup>("SortingGroup");
    TypeRegistry::Register<LineRenderer>("LineRenderer");
    TypeRegistry::Register<TrailRenderer>("TrailRenderer");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<CameraRig>("CameraRig");
}

}  // namespace engine
