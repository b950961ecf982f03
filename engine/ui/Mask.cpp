/*
 * Builds the mask's outline as points in 0..1 of the rect, then takes them through the rect and
 * the object's world matrix.
 */
#include "engine/ui/Mask.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Vec2> Mask::WorldShape() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->rect();
    // The whole rect serves when there is no Image or its sprite gives nothing.
    std::vector<Vec2> unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (auto* image = GetComponent<Image>())
        if (const Sprite* s = image->sprite.Get()) unit = s->Hull();
    const glm::mat4& m = transform().localToWorldMatrix();
    std::vector<Vec2> out;
    for (Vec2 u : unit) out.push_back(Vec2(m * Vec4(r.min + u * r.size(), 0, 1)));
    return out;
}

}  // namespace engine
