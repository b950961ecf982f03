#pragma once
// Three remembered anchored positions and three sizes of one UI object. The original slot is
// filled once, by the first move or resize, from wherever the object is then; one flag serves
// both positions and sizes, so the first of the two to run decides (the other keeps zero).
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

class AltTransform : public engine::Component {
public:
    bool isOriginalSet = false;
    engine::Vec2 originalRectPosition{0, 0}, altRectPosition{0, 0}, tertiaryRectPosition{0, 0};
    engine::Vec2 originalRectSize{0, 0}, altRectSize{0, 0}, tertiaryRectSize{0, 0};

    static void Fields(engine::FieldList<AltTransform>& f);

    void SetOriginalRectPosition();
    void SetAltRectPosition();
    void SetTertiaryRectPosition();
    void SetOriginalRectSize();
    void SetAltRectSize();
    void SetTertiaryRectSize();
    void MoveToAltRectPosition() { MoveTo(altRectPosition); }
    void MoveToTertiaryRectPosition() { MoveTo(tertiaryRectPosition); }
    void MoveToOriginalRectPosition() { MoveTo(originalRectPosition); }
    void ResizeToAltRectSize() { ResizeTo(altRectSize); }
    void ResizeToTertiaryRectSize() { ResizeTo(tertiaryRectSize); }
    void ResizeToOriginalRectSize() { ResizeTo(originalRectSize); }

private:
    engine::RectTransform* Rect() const;
    void MoveTo(const engine::Vec2& slot);
    void ResizeTo(const engine::Vec2& slot);
};
