#pragma once
// A sprite mask: sprite renderers with mask interaction VisibleInsideMask show only inside the
// shape of some enabled mask. The shape is the convex hull of the mask sprite's opaque pixels
// (exact for the round and oval shapes eyes use; a concave mask shows as its hull). The other
// option, a stencil through custom blend modes, does not exist on the software renderer.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {

struct View;

class SpriteMask : public Component {
public:
    SpriteRef sprite;
    static void Fields(FieldList<SpriteMask>& f);
    void OnEnable() override;
    void OnDisable() override;
    /// The mask's shape in target pixels; empty without a sprite.
    std::vector<Vec2> ScreenShape(const View& view) const;
};

}  // namespace engine
