#pragma once
// A sprite in the world: tinted (the colour multiplies the sprite's pixels, so white sprites take
// any colour), flipped about the pivot, optionally brightened, optionally shown only inside
// sprite masks.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Transform;

class SpriteRenderer : public Renderer {
public:
    enum class MaskInteraction { None, VisibleInsideMask };

    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    /// 1 draws the sprite as it is; below 1 darkens; above 1 adds the excess as a second,
    /// additive pass (a brightness effect the SDL renderer can do without shaders).
    float brightness = 1;
    static void Fields(FieldList<SpriteRenderer>& f);

    void Draw(Painter& painter, const View& view) override;
    /// The drawn sprite's world bounds (min, max); false when there is no sprite.
    bool WorldBounds(Vec2& min, Vec2& max) const;
};

/// World corners of `sprite` on `transform` (bottom-left, bottom-right, top-right, top-left before
/// flipping), mirrored about the pivot by the flips.
void SpriteWorldCorners(const Sprite& sprite, const Transform& transform, bool flipX, bool flipY, Vec3 out[4]);

template <>
struct EnumNames<SpriteRenderer::MaskInteraction> {
    static constexpr EnumName<SpriteRenderer::MaskInteraction> names[] = {
        {SpriteRenderer::MaskInteraction::None, "None"},
        {SpriteRenderer::MaskInteraction::VisibleInsideMask, "VisibleInsideMask"}};
};

}  // namespace engine
