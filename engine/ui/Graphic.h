#pragma once
// Base of what a canvas draws in its rect: images and texts. A graphic adds a RectTransform to
// its object when it has none.
#include <optional>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Painter;
struct View;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // hit by pointers (and so blocks what is below)
    static void Fields(FieldList<Graphic>& f);

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    /// Draws in the rect through `view` (canvas world to pixels), `alpha` from the groups above.
    virtual void DrawGraphic(Painter& painter, const View& view, float alpha) = 0;
    /// The size layout wants for it (canvas units), when it has one.
    virtual std::optional<Vec2> PreferredSize() const { return std::nullopt; }

    void Awake() override;

protected:
    /// Corners of a rect in the object's local space, in target pixels: bottom-left,
    /// bottom-right, top-right, top-left.
    void LocalRectToPixels(const View& view, const Rect& local, Vec2 out[4]) const;
};

}  // namespace engine
