/*
 * Draws a sprite as a textured quad whose corners go from sprite units through the object's matrix
 * to world space and then through the view to target pixels. Draw and WorldBounds share
 * SpriteWorldCorners, so the bounds match what is drawn, flips included. A masked sprite is drawn
 * once inside the shape of each mask the RenderSystem lists, and not at all when there is none.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Object.h"

namespace engine {

void SpriteRenderer::Fields(FieldList<SpriteRenderer>& f) {
    f.Inherit<Renderer>()("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)(
        "flipX", &SpriteRenderer::flipX)("flipY", &SpriteRenderer::flipY)(
        "maskInteraction", &SpriteRenderer::maskInteraction)("brightness", &SpriteRenderer::brightness);
}

void SpriteWorldCorners(const Sprite& sprite, const Transform& transform, bool flipX, bool flipY, Vec3 out[4]) {
    Vec2 size = sprite.size();
    // The pivot becomes the local origin, so negating a coordinate mirrors about it. A 2 by 2
    // sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 2.
    Vec2 lo = -sprite.pivot * size, hi = (Vec2(1) - sprite.pivot) * size;
    Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const glm::mat4& m = transform.localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        Vec2 p = local[i] * Vec2(flipX ? -1.f : 1.f, flipY ? -1.f : 1.f);
        out[i] = Vec3(m * Vec4(p, 0, 1));
    }
}

bool SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    const Sprite* s = sprite.Get();
    if (!s) return false;
    Vec3 c[4];
    SpriteWorldCorners(*s, transform(), flipX, flipY, c);
    min = max = Vec2(c[0]);
    for (const Vec3& p : c) {
        min = glm::min(min, Vec2(p));
        max = glm::max(max, Vec2(p));
    }
    return true;
}

void SpriteRenderer::Draw(Painter& painter, const View& view) {
    const Sprite* s = sprite.Get();
    if (!s || color.a <= 0) return;
    Vec3 world[4];
    SpriteWorldCorners(*s, transform(), flipX, flipY, world);
    Vec2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) corners[i] = view.Apply(Vec2(world[i]));
    s->Uvs(uvs);
    // Brightness 1.5 gives a base of 1 and an extra of 0.5: the normal pass, then half the colour
    // added on top. Brightness 0.4 gives a tint of 0.4 and no second pass.
    float base = std::clamp(brightness, 0.f, 1.f);
    Color tint{color.r * base, color.g * base, color.b * base, color.a};
    Color tints[4] = {tint, tint, tint, tint};
    float extra = std::max(brightness - 1, 0.f);
    Color glow{color.r * extra, color.g * extra, color.b * extra, color.a};
    Color glows[4] = {glow, glow, glow, glow};
    auto drawPasses = [&] {
        painter.DrawQuad(s->bitmap.get(), corners, uvs, tints);
        if (extra > 0) painter.DrawQuad(s->bitmap.get(), corners, uvs, glows, BlendMode::Additive);
    };
    if (maskInteraction == MaskInteraction::None) {
        drawPasses();
        return;
    }
    auto* render = object().world().GetSystem<RenderSystem>();
    if (!render) return;
    for (SpriteMask* mask : render->masks()) {
        auto shape = mask->ScreenShape(view);
        // Fewer than three points enclose no area; a mask without a sprite returns none.
        if (shape.size() < 3) continue;
        painter.PushClip(std::move(shape));
        drawPasses();
        painter.PopClip();
    }
}

}  // namespace engine
