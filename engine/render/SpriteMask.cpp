/*
 * Keeps an enabled mask registered with the world's RenderSystem, and turns the hull of its sprite
 * into a polygon in target pixels that sprite renderers clip against.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"

namespace engine {

void SpriteMask::Fields(FieldList<SpriteMask>& f) { f("sprite", &SpriteMask::sprite); }

void SpriteMask::OnEnable() {
    if (auto* render = object().world().GetSystem<RenderSystem>()) render->AddMask(this);
}

void SpriteMask::OnDisable() {
    if (auto* render = object().world().GetSystem<RenderSystem>()) render->RemoveMask(this);
}

std::vector<Vec2> SpriteMask::ScreenShape(const View& view) const {
    const Sprite* s = sprite.Get();
    if (!s) return {};
    const glm::mat4& m = transform().localToWorldMatrix();
    Vec2 size = s->size();
    std::vector<Vec2> out;
    for (Vec2 h : s->Hull()) {
        // Hull points are fractions of the sprite: with pivot 0.5 and a width of 2 units, a hull x
        // of 1 becomes local x 1.
        Vec2 local = (h - s->pivot) * size;
        out.push_back(view.Apply(Vec2(m * Vec4(local, 0, 1))));
    }
    return out;
}

}  // namespace engine
