/*
 * Both tweens hand TweenComponentValue a getter and setter, which touch either the whole colour or
 * its alpha channel.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace engine {

TweenHandle TweenColor(SpriteRenderer* sprite, const Color& to, TweenDef def) {
    return TweenComponentValue(
        sprite, to, std::move(def), [](SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, const Color& c) { s.color = c; }, "SpriteRenderer colour");
}

// Writes one channel, so red, green and blue can change by other means while the fade runs.
TweenHandle TweenAlpha(SpriteRenderer* sprite, float to, TweenDef def) {
    return TweenComponentValue(
        sprite, to, std::move(def), [](SpriteRenderer& s) { return s.color.a; },
        [](SpriteRenderer& s, float a) { s.color.a = a; }, "SpriteRenderer alpha");
}

}  // namespace engine
