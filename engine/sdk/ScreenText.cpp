#include "engine/sdk/ScreenText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float ScreenTextPixels(Vec2 screen) {
    return std::max(sdkconfig::kScreenTextMinPixels, std::round(screen.y * sdkconfig::kScreenTextHeight));
}

void FillBox(Painter& painter, const PixelBox& box, const Color& color) {
    // Whole pixels: neighbouring boxes meet without a seam or an overlap at any screen size.
    Vec2 min = glm::round(box.min), max = glm::round(box.max);
    const Vec2 corners[4] = {{min.x, max.y}, max, {max.x, min.y}, min};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color colors[4] = {color, color, color, color};
    painter.DrawQuad(nullptr, corners, uvs, colors);
}

Text* ScreenText::Prepare(const std::string& value, Vec2 boxSize, const TextStyle& style) {
    if (!text_) {
        if (!World::HasCurrent() || !World::Current().GetSystem<UiSystem>()) return nullptr;
        World& world = World::Current();
        // Inactive so no frame hook, Find or raycast ever meets it; kept so a scene load
        // cannot pull it from under the screen that draws with it.
        Object* holder = world.CreateObject(name_);
        world.DontDestroyOnLoad(holder);
        Text* text = holder->AddComponent<Text>();
        text->raycastTarget = false;
        text->richText = false;
        RectTransform* rect = text->rectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({0, 0});
        holder->SetActive(false);
        text_ = text;
    }
    Text* text = text_.Get();
    text->SetText(value);
    text->fontSize = style.pixelSize;
    text->color = style.color;
    text->alignment = style.alignment;
    text->wrap = style.wrap;
    if (text->rectTransform()->sizeDelta != boxSize) text->rectTransform()->SetSizeDelta(boxSize);
    return text;
}

float ScreenText::Draw(Painter& painter, const std::string& value, const PixelBox& box, const TextStyle& style) {
    Text* text = Prepare(value, box.size(), style);
    if (!text || value.empty()) return 0;
    // The Text lays out in units with y up from its rect's bottom-left; one unit is one pixel.
    View view;
    view.toPixels = glm::mat3(1, 0, 0, 0, -1, 0, box.min.x, box.max.y, 1);
    painter.PushClip({box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}});
    text->DrawGraphic(painter, view, 1);
    painter.PopClip();
    return text->preferredWidth();
}

}  // namespace engine
